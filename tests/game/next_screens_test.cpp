// The backgrounds of the screens a player can go to next are made ready
// while he is still on this one.
#include <gtest/gtest.h>

#include <map>

#include "levels/LevelList.h"
#include "tests/game/GameHarness.h"

namespace {

std::vector<std::string> warmed() {
  std::vector<std::string> names;
  for (const auto& held : engine::TexturePrefetch::instance().held()) names.push_back(held.name);
  return names;
}

// Long enough for every list below (one picture is warmed a frame).
void settle(GameHarness& h) { h.frames(engine::TexturePrefetch::kDelayFrames + 10); }

enum class Outcome { None, Win, Loss };

struct NextCase {
  int stored;  // progress stored before launch
  int screen;  // -1: the intro as launched
  Outcome outcome;
  std::vector<std::string> backgrounds;
};

class NextScreens : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextScreens, TheirBackgroundsAreWarmed) {
  const NextCase& c = GetParam();
  GameHarness h(c.stored);
  if (c.screen >= 0) h.gotoScreen(c.screen);
  if (c.outcome == Outcome::Win) h.layer()->addSucDialog();
  if (c.outcome == Outcome::Loss) h.layer()->addFailDialog();
  settle(h);
  EXPECT_EQ(warmed(), c.backgrounds);
}

const std::string kEnding = "background" + std::to_string(levels::kEndingScreen) + ".png";
const std::string kOpenDoor = HelloWorld::kOpenDoorPicture;

// While a level plays only what its events show on the frame they happen is
// warmed (the rest of its animations is decoded once they start), and
// nothing while a story screen plays; level select warms the newest open
// levels, and an outcome the screens its dialog and the restart button lead
// to.
INSTANTIATE_TEST_SUITE_P(
    Screens, NextScreens,
    ::testing::Values(NextCase{GameHarness::kNoProgress, -1, Outcome::None, {}},
                      NextCase{GameHarness::kNoProgress, 0, Outcome::None, {"background1.png"}},
                      NextCase{5, 0, Outcome::None, {"background5.png", "background4.png"}},
                      NextCase{5, 3, Outcome::None, {kOpenDoor}},
                      NextCase{5,
                               2,
                               Outcome::None,
                               {kOpenDoor, "level2/pengwu/1.png", "level2/baoza1/1.png",
                                "level2/miehuoqi_result.png", "level2/trigger_result.png"}},
                      NextCase{5, 3, Outcome::Win, {"background0.png", "background4.png"}},
                      NextCase{5,
                               3,
                               Outcome::Loss,
                               {"background0.png", "background3.png", "level3/darkbackground.png"}},
                      NextCase{16, levels::kLevelCount, Outcome::Win, {kEnding}},
                      NextCase{16, levels::kEndingScreen, Outcome::None, {}},
                      // A dark room starts covered by its dark.
                      NextCase{3,
                               0,
                               Outcome::None,
                               {"background3.png", "level3/darkbackground.png", "background2.png"}},
                      NextCase{
                          5,
                          2,
                          Outcome::Win,
                          {"background0.png", "background3.png", "level3/darkbackground.png"}}));

// A script names its next screen ahead: what that screen shows first is
// warmed on any screen, and the screen finds it ready.
TEST(NextScreens, AScriptsNextDarkRoomFindsItsPicturesReady) {
  GameHarness h(GameHarness::kNoProgress);
  h.gotoScreen(16);
  HelloWorld::expectScreen(17);
  settle(h);
  ASSERT_EQ(warmed(), (std::vector<std::string>{"background17.png", "level17/darkbackground.png",
                                                kOpenDoor}));
  const engine::Texture* dark = engine::TexturePrefetch::instance().held()[1].texture;
  h.gotoScreen(17);
  auto* sprite = dynamic_cast<engine::Sprite*>(h.firstWithImage("level17/darkbackground.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), dark);
  HelloWorld::expectScreen(-1);
  EXPECT_EQ(warmed(), std::vector<std::string>{kOpenDoor})
      << "nothing is expected any more, and a level warms only what its events show";
}

TEST(NextScreens, TheNextLevelFindsItsBackgroundReady) {
  GameHarness h(3);
  h.gotoScreen(0);
  settle(h);
  const auto& held = engine::TexturePrefetch::instance().held();
  ASSERT_FALSE(held.empty());
  const engine::Texture* next = held.front().texture;
  h.gotoScreen(3);
  auto* sprite = dynamic_cast<engine::Sprite*>(h.firstWithImage("background3.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), next) << "the screen shows the very picture warmed for it";
}

// Level 2's spray shows the very pictures warmed for it while the level
// played, and so does a win its open door.
TEST(NextScreens, TheSprayAndTheWinFindTheirPicturesReady) {
  GameHarness h(3);
  h.gotoScreen(2);
  settle(h);
  std::map<std::string, const engine::Texture*> ready;
  for (const auto& held : engine::TexturePrefetch::instance().held())
    ready[held.name] = held.texture;
  h.layer()->spray2();
  for (const char* name : HelloWorld::shownBySpray2()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(h.firstWithImage(name));
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_TRUE(ready.count(name)) << name;
    EXPECT_EQ(sprite->getTexture(), ready[name]) << name;
  }
  h.layer()->doorArrival(h.layer()->m_pDoor->getPosition(), 2, nullptr, false);
  auto* door = dynamic_cast<engine::Sprite*>(h.firstWithImage(kOpenDoor));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->getTexture(), ready[kOpenDoor]);
}

}  // namespace
