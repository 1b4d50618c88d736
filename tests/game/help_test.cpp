// Help for a stuck player and the feel of moving between screens: the click
// heard on every screen change, the restart button, "show me" and its demo,
// level select's marks of won levels, and the hero's pictures following what
// his body does.
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include "app/GameHooks.h"
#include "scene/DemoPlayer.h"

#include "tests/game/GameHarness.h"

using namespace engine;
using Screen = HelloWorld::Screen;

namespace {

constexpr Vec2 kBackButton{30, 30};
constexpr Vec2 kRestartButton{930, 610};
constexpr Vec2 kShowMeButton{560, 259};
constexpr Vec2 kLevelOneButton{213.5f, 439.5f};

// True when a click was played after the last time every effect was stopped,
// which the new screen does as it is built: a click before it is never heard.
bool clickHeard(const RecordingAudioEngine& audio) {
  bool heard = false;
  for (const auto& call : audio.calls()) {
    if (call.what == "stopAllEffects") heard = false;
    if (call.what == "playEffect" && call.path.ends_with("click.mp3")) heard = true;
  }
  return heard;
}

}  // namespace

TEST(NavigationClick, IsHeardOnTheNewScreenAfterEveryScreenChange) {
  struct Case {
    const char* what;
    int from;
    std::function<void(GameHarness&)> act;
    Screen lands;
  };
  const Case cases[] = {
      {"a level button", 0, [](GameHarness& h) { h.tap(kLevelOneButton); }, Screen::Level},
      {"the back button", 3, [](GameHarness& h) { h.tap(kBackButton); }, Screen::LevelSelect},
      {"the restart button", 3, [](GameHarness& h) { h.tap(kRestartButton); }, Screen::Level},
      {"the R key", 3, [](GameHarness&) { rookwarden_key("r"); }, Screen::Level},
      {"the Escape key", 3, [](GameHarness&) { rookwarden_key("escape"); }, Screen::LevelSelect},
      {"the ending's back button", 21, [](GameHarness& h) { h.tap(kBackButton); },
       Screen::LevelSelect},
      {"the dialog's button", 4,
       [](GameHarness& h) {
         h.layer()->addFailDialog();
         h.wait(2.2);
         h.audio().clearCalls();
         h.tap({480, 259});
       },
       Screen::LevelSelect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness h(5, GameHarness::Rules::Default);
    h.gotoScreen(c.from);
    h.wait(0.7);
    const HelloWorld* before = h.layer();
    h.audio().clearCalls();
    c.act(h);
    h.frames(2);
    ASSERT_NE(h.layer(), before);
    EXPECT_EQ(h.layer()->builtScreen(), c.lands);
    EXPECT_TRUE(clickHeard(h.audio()));
  }
}

TEST(RestartButton, PlaysTheSameLevelAgainFromItsStart) {
  GameHarness h(5, GameHarness::Rules::Default);
  h.gotoScreen(3);
  h.wait(0.7);
  ASSERT_EQ(h.nodesWithImage("restart.png").size(), 1u);
  const HelloWorld* before = h.layer();
  h.tap(kRestartButton);
  h.wait(0.7);
  EXPECT_NE(h.layer(), before);
  EXPECT_EQ(h.layer()->builtScreen(), Screen::Level);
  EXPECT_EQ(HelloWorld::m_nLevel % 22, 3);
  EXPECT_EQ(h.countEvents("screen 3"), 2u);
  // Only levels have one.
  h.gotoScreen(0);
  h.wait(0.7);
  EXPECT_TRUE(h.nodesWithImage("restart.png").empty());
}

namespace {
// A platform's demo player that only notes what it was asked.
std::vector<int> s_played;
int s_stopped = 0;
bool fakePlay(int level) {
  s_played.push_back(level);
  return true;
}
void fakeStop() { ++s_stopped; }

struct FakeDemoPlayer {
  FakeDemoPlayer() {
    s_played.clear();
    s_stopped = 0;
    demo::setPlayer({&fakePlay, &fakeStop});
  }
  ~FakeDemoPlayer() { demo::setPlayer({}); }
};

void loseLevel(GameHarness& h, int level) {
  h.gotoScreen(level);
  h.wait(0.7);
  h.layer()->addFailDialog();
  h.wait(2.2);
}
}  // namespace

TEST(ShowMe, IsOfferedAfterTwoLossesInARowAndPlaysTheDemoUnderABanner) {
  GameHarness h(5, GameHarness::Rules::Default);
  FakeDemoPlayer player;
  loseLevel(h, 9);
  EXPECT_TRUE(h.nodesWithImage("showme.png").empty()) << "one loss is not stuck yet";
  loseLevel(h, 9);
  ASSERT_EQ(h.nodesWithImage("showme.png").size(), 1u);

  h.tap(kShowMeButton);
  ASSERT_EQ(s_played, std::vector<int>{9});
  // The script's first line goes to its level, as "level 9" does.
  h.gotoScreen(9);
  h.wait(0.7);
  EXPECT_EQ(h.nodesWithImage("demo_banner.png").size(), 1u);
  EXPECT_TRUE(h.nodesWithImage("restart.png").empty());

  // A win played by the demo is not the player's: nothing is stored.
  h.layer()->addSucDialog();
  for (const std::string& e : h.events()) EXPECT_EQ(e.find("store "), std::string::npos) << e;

  // The player's touch ends it: the level starts again, theirs to play.
  const HelloWorld* demoScreen = h.layer();
  EXPECT_EQ(rookwarden_demo_interrupt(), 1);
  EXPECT_EQ(s_stopped, 1);
  h.wait(0.7);
  EXPECT_NE(h.layer(), demoScreen);
  EXPECT_EQ(HelloWorld::m_nLevel % 22, 9);
  EXPECT_TRUE(h.nodesWithImage("demo_banner.png").empty());
  EXPECT_EQ(h.nodesWithImage("restart.png").size(), 1u);
  EXPECT_EQ(rookwarden_demo_interrupt(), 0) << "no demo is on any more";
}

TEST(ShowMe, LeavingTheDemoForAnotherScreenStopsIt) {
  GameHarness h(5, GameHarness::Rules::Default);
  FakeDemoPlayer player;
  loseLevel(h, 2);
  loseLevel(h, 2);
  h.tap(kShowMeButton);
  h.gotoScreen(2);
  h.wait(0.7);
  rookwarden_key("escape");
  h.wait(0.7);
  EXPECT_EQ(s_stopped, 1);
  EXPECT_EQ(HelloWorld::s_nDemoLevel, 0);
}

TEST(ShowMe, IsNotOfferedWithoutAPlatformToPlayIt) {
  GameHarness h(5, GameHarness::Rules::Default);
  loseLevel(h, 3);
  loseLevel(h, 3);
  EXPECT_TRUE(h.nodesWithImage("showme.png").empty());
}

TEST(LevelSelect, MarksTheLevelsAlreadyWon) {
  // Level 5 is the next to win: 1 to 4 are won.
  GameHarness h(5, GameHarness::Rules::Default);
  h.gotoScreen(0);
  h.wait(0.7);
  EXPECT_EQ(h.nodesWithImage("won_star.png").size(), 4u);
}

namespace {
std::string heroPicture(const GameHarness& h) {
  const HelloWorld* layer = h.layer();
  return layer && layer->m_pSpy ? layer->m_pSpy->frameName() : "";
}
float heroSpeed(const GameHarness& h) {
  const b2Body* body = h.layer()->m_pSpyBody;
  return body->GetLinearVelocity().Length() * HelloWorld::getPTM_RATIO();
}
}  // namespace

TEST(HeroPose, StandsWhenHeStopsAndWalksWhileHeMovesAlong) {
  GameHarness h(5, GameHarness::Rules::Default);
  h.gotoScreen(1);
  h.wait(0.7);
  h.tap(h.layer()->m_pSpy->getPosition());
  // Left alone after his push he comes to rest, and stands.
  int still = 0;
  for (int frame = 0; frame < 600 && still < 30; ++frame) {
    h.frames(1);
    still = heroSpeed(h) < 3 ? still + 1 : 0;
  }
  ASSERT_EQ(still, 30) << "the hero never came to rest";
  for (int frame = 0; frame < 30; ++frame) {
    h.frames(1);
    ASSERT_EQ(heroPicture(h), "spy_walk/1.png") << "frame " << frame;
  }
  // Moving along the ground, the walk cycle runs.
  b2Body* body = h.layer()->m_pSpyBody;
  std::set<std::string> pictures;
  for (int frame = 0; frame < 40; ++frame) {
    body->SetLinearVelocity(b2Vec2(1.5f, body->GetLinearVelocity().y));
    h.frames(1);
    pictures.insert(heroPicture(h));
  }
  EXPECT_GE(pictures.size(), 4u);
  EXPECT_EQ(pictures.count("spy_fall.png"), 0u);
}

TEST(HeroPose, ShowsTheFallPoseInTheAir) {
  GameHarness h(5, GameHarness::Rules::Default);
  h.gotoScreen(1);
  h.wait(0.7);
  h.tap(h.layer()->m_pSpy->getPosition());
  h.frames(2);
  // Lifted high over the floor, he falls.
  b2Body* body = h.layer()->m_pSpyBody;
  const float ptm = HelloWorld::getPTM_RATIO();
  body->SetTransform(b2Vec2(480 / ptm, 560 / ptm), 0);
  body->SetLinearVelocity(b2Vec2(0, 0));
  h.frames(10);
  EXPECT_EQ(heroPicture(h), "spy_fall.png");
}

TEST(PlayerHelp, TheClassicRulesKeepTheScreensAsDesigned) {
  GameHarness h(5, GameHarness::Rules::Classic);
  demo::setPlayer({&fakePlay, &fakeStop});
  loseLevel(h, 6);
  loseLevel(h, 6);
  EXPECT_TRUE(h.nodesWithImage("restart.png").empty());
  EXPECT_TRUE(h.nodesWithImage("showme.png").empty());
  h.gotoScreen(0);
  h.wait(0.7);
  EXPECT_TRUE(h.nodesWithImage("won_star.png").empty());
  // The walk, once started, runs on whatever his body does.
  h.gotoScreen(1);
  h.wait(0.7);
  h.tap(h.layer()->m_pSpy->getPosition());
  h.wait(5);
  EXPECT_EQ(h.layer()->m_pPosedHero, nullptr);
  demo::setPlayer({});
}
