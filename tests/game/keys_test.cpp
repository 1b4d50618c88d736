// The game's own keys (rookwarden_key): back, play again, mute.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "app/Mute.h"
#include "levels/LevelList.h"
#include "tests/game/GameHarness.h"

using Screen = HelloWorld::Screen;

namespace {

// The extra tenth of a second matters: a key pressed while the slide still runs returns 0, so a
// shorter wait would make the tests below fail.
constexpr double kSlide = 0.6;  // a screen change slides in for 0.5 s

// Brings the harness to a screen the way a player gets there.
void reach(GameHarness& h, Screen screen, int level = 5) {
  // The intro needs no move, since a new harness already shows it, and it gets just the wait at
  // the end. None returns without waiting.
  switch (screen) {
    case Screen::Intro:
      break;
    case Screen::LevelSelect:
      h.gotoScreen(0);
      break;
    case Screen::Level:
      h.gotoScreen(level);
      break;
    case Screen::Ending:
      h.gotoScreen(levels::kEndingScreen);
      break;
    case Screen::None:
      return;
  }
  h.wait(kSlide);
}

// Level select is the one screen here with nowhere to go back to: the key returns 0 there and the
// layer stays the same object.
TEST(GameKeys, EscapePressesTheBackButtonWhereThereIsOne) {
  const struct {
    Screen from;
    bool acts;
    Screen to;
  } cases[] = {
      {Screen::Intro, true, Screen::LevelSelect},
      {Screen::LevelSelect, false, Screen::LevelSelect},
      {Screen::Level, true, Screen::LevelSelect},
      {Screen::Ending, true, Screen::LevelSelect},
  };
  for (const auto& c : cases) {
    GameHarness h;
    reach(h, c.from);
    HelloWorld* before = h.layer();
    // Taken as a starting count, so that clicks logged on the way to the screen don't matter and
    // one press must add exactly one.
    std::size_t clicks = h.countEvents("effect click.mp3");
    EXPECT_EQ(rookwarden_key("escape"), c.acts ? 1 : 0) << int(c.from);
    h.wait(kSlide);
    ASSERT_NE(h.layer(), nullptr);
    EXPECT_EQ(h.layer()->builtScreen(), c.to) << int(c.from);
    EXPECT_EQ(h.layer() != before, c.acts) << int(c.from);
    // The button's own click: the key is that button, not a shortcut past it.
    EXPECT_EQ(h.countEvents("effect click.mp3"), clicks + (c.acts ? 1 : 0)) << int(c.from);
    // Holds for all four cases, because each ends on level select, whether the key acted or not.
    EXPECT_EQ(HelloWorld::m_nLevel, 0) << int(c.from);
  }
}

TEST(GameKeys, RPlaysTheLevelAgainFromItsStart) {
  // Stored progress is 3, so the list has levels on both sides of it; restarting any of them must
  // leave the 3 as it is.
  for (int level : {1, 5, 12, 20}) {
    GameHarness h(3);
    reach(h, Screen::Level, level);
    const std::string screen = "screen " + std::to_string(level);
    HelloWorld* first = h.layer();
    ASSERT_EQ(h.countEvents(screen), 1u);
    EXPECT_EQ(rookwarden_key("r"), 1);
    h.wait(kSlide);
    EXPECT_EQ(h.countEvents(screen), 2u) << level;
    ASSERT_NE(h.layer(), first) << level;
    EXPECT_EQ(h.layer()->builtScreen(), Screen::Level);
    EXPECT_EQ(HelloWorld::m_nLevel, level);
    for (const std::string& e : h.events())
      EXPECT_EQ(e.find(" store "), std::string::npos) << level << ": " << e;
    EXPECT_EQ(engine::Settings::instance().find(HelloWorld::kProgressKey), 3) << level;
  }
}

TEST(GameKeys, RMeansNothingOffALevel) {
  for (Screen screen : {Screen::Intro, Screen::LevelSelect, Screen::Ending}) {
    GameHarness h;
    reach(h, screen);
    HelloWorld* before = h.layer();
    EXPECT_EQ(rookwarden_key("r"), 0) << int(screen);
    h.wait(kSlide);
    EXPECT_EQ(h.layer(), before) << int(screen);
  }
}

// Both runs wait 0.6 s and then 1 s from the start of the level before the dump. Change one wait
// alone and moving bodies would be compared at different moments.
TEST(GameKeys, ARestartedLevelMatchesOneStartedAfresh) {
  // Played for a while, restarted: what is on screen a second later must be
  // what a fresh start shows a second later.
  auto settle = [](GameHarness& h) {
    h.wait(1);
    return h.dump();
  };
  GameHarness fresh;
  reach(fresh, Screen::LevelSelect);
  fresh.tap({213.5f, 439.5f});  // level 1's button
  fresh.wait(kSlide);
  std::string expected = settle(fresh);

  GameHarness again;
  reach(again, Screen::Level, 1);
  again.tap({344.5f, 422.5f});  // the plank goes, things fall
  again.wait(2);
  ASSERT_EQ(rookwarden_key("r"), 1);
  again.wait(kSlide);
  EXPECT_EQ(settle(again), expected);
}

// Each key is tried twice within one slide, just after it begins and 20 frames later, and must be
// dropped, not kept until the slide ends.
TEST(GameKeys, NothingActsWhileAScreenSlidesIn) {
  for (const char* key : {"escape", "r", "m"}) {
    GameHarness h;
    h.gotoScreen(5);  // one frame into the slide
    ASSERT_TRUE(engine::Director::instance().isInTransition());
    EXPECT_EQ(rookwarden_key(key), 0) << key;
    h.frames(20);
    EXPECT_EQ(rookwarden_key(key), 0) << key;
    h.wait(kSlide);
    EXPECT_EQ(h.countEvents("screen 5"), 1u) << key;
    // This one entry dates from before the key press; an escape that acted would have logged a
    // second.
    EXPECT_EQ(h.countEvents("screen 0"), 1u) << key;
    EXPECT_FALSE(h.audio().isMuted()) << key;
    EXPECT_FALSE(engine::Settings::instance().find(mute::kStoredKey).has_value()) << key;
  }
}

TEST(GameKeys, UnknownKeysAreLeftAlone) {
  // On a level "r" and "escape" do act, so a 0 here comes from the name alone: "R" and "Escape"
  // show that case counts.
  GameHarness h;
  reach(h, Screen::Level);
  for (const char* key : {"q", "R", "Escape", "p", "space", "f11", ""})
    EXPECT_EQ(rookwarden_key(key), 0) << key;
  EXPECT_EQ(rookwarden_key(nullptr), 0);
  h.wait(kSlide);
  EXPECT_EQ(h.countEvents("screen 5"), 1u);
}

TEST(GameKeys, MMutesAndUnmutesAndRemembers) {
  GameHarness h;
  reach(h, Screen::Level);
  engine::Settings& settings = engine::Settings::instance();
  // Unmuting stores 0 and does not remove the entry, so the stored values run 1, 0, 1.
  for (bool muted : {true, false, true}) {
    EXPECT_EQ(rookwarden_key("m"), 1);
    EXPECT_EQ(h.audio().isMuted(), muted);
    EXPECT_EQ(settings.find(mute::kStoredKey), muted ? 1 : 0);
  }
  // Muting leaves the screen and the progress as they were.
  EXPECT_EQ(h.countEvents("screen 5"), 1u);
  EXPECT_FALSE(settings.find(HelloWorld::kProgressKey).has_value());
}

// Only a stored 1 changes anything, by muting. A stored 0 leaves sound that is already muted as it
// is, and 7 counts as no mute.
TEST(GameKeys, AStoredMuteComesBackButNeverUnmutes) {
  const struct {
    int stored;  // -1: none
    bool mutedBefore;
    bool mutedAfter;
  } cases[] = {
      {1, false, true}, {0, false, false}, {-1, false, false},
      {0, true, true},  {-1, true, true},  {7, false, false},
  };
  for (const auto& c : cases) {
    GameHarness h;
    // For -1 nothing is written, which tests a missing entry and not a stored -1.
    if (c.stored >= 0) engine::Settings::instance().setIntegerForKey(mute::kStoredKey, c.stored);
    h.audio().setMuted(c.mutedBefore);
    mute::restoreStored();
    EXPECT_EQ(h.audio().isMuted(), c.mutedAfter) << c.stored << " " << c.mutedBefore;
  }
}

}  // namespace
