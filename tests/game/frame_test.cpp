// The frame every screen shares: start-up, intro, level select, the level
// frame, the outcome dialog, stored progress and the ending.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameHooks.h"
#include "levels/LevelList.h"
#include "tests/game/GameHarness.h"

using engine::Vec2;

namespace {

std::size_t countImage(const GameHarness& h, const std::string& image) {
  return h.nodesWithImage(image).size();
}

// Frame at which an event first appeared, relative to a starting frame.
double secondsAfter(const GameHarness& h, const std::string& event, uint64_t start) {
  // An event never seen gives -1, which no expected time comes near. The subtraction is signed, so
  // an event before the start comes out negative instead of wrapping; frame 150 counted from frame
  // 0 gives 2.5 s.
  long f = h.frameOf(event);
  return f < 0 ? -1 : double(f - long(start)) / 60.0;
}

}  // namespace

TEST(GameStart, FirstScreenIsTheIntroWithItsCues) {
  GameHarness h;
  EXPECT_TRUE(h.sawEvent("screen 0"));
  EXPECT_NE(h.firstWithImage("background_start.png"), nullptr);
  // One second past the last cue, so all four have had their turn.
  h.wait(14);
  const struct {
    const char* effect;
    double at;
  } cues[] = {{"iloveyou.mp3", 2.5}, {"bossxiao1.mp3", 3.5}, {"beat.mp3", 8}, {"ohno.mp3", 13}};
  for (const auto& cue : cues) {
    double at = secondsAfter(h, std::string("effect ") + cue.effect, 0);
    // The tolerance is three frames at 60 a second.
    EXPECT_NEAR(at, cue.at, 0.05) << cue.effect;
  }
  // The caption and the continue button show from 13 s on.
  ASSERT_NE(h.firstWithImage("857.png"), nullptr);
  EXPECT_EQ(h.firstWithImage("857.png")->getOpacity(), 255);
}

TEST(GameStart, ContinueWorksBeforeItShowsAndDropsPendingCues) {
  GameHarness h;
  h.wait(1);
  ASSERT_EQ(h.firstWithImage("968_2.png")->getOpacity(), 0);
  // The button takes taps at opacity 0. The intro and level select are both screen 0, which is why
  // the event is counted twice below.
  h.tap({476.5f, 252.5f});
  EXPECT_TRUE(h.sawEvent("screen 0"));
  EXPECT_EQ(h.countEvents("screen 0"), 2u);
  EXPECT_TRUE(h.sawEvent("effect click.mp3"));
  // Reaches 15 s after start-up, beyond the 13 s at which the intro would have played this cue.
  h.wait(14);
  EXPECT_FALSE(h.sawEvent("effect ohno.mp3"));
  EXPECT_NE(h.firstWithImage("background0.png"), nullptr);
  EXPECT_TRUE(h.sawEvent("music background0.mp3"));
}

TEST(GameStart, PreloadsEveryEffectInOrderAfterTheFirstScreen) {
  GameHarness h;
  std::vector<std::string> preloaded;
  for (const auto& call : h.audio().calls()) {
    if (call.what == "preloadEffect") {
      // Keeps the file name only; a path without a slash stays whole, because npos + 1 wraps to 0.
      preloaded.push_back(call.path.substr(call.path.rfind('/') + 1));
    }
  }
  const std::vector<std::string> expected = {
      "medaodi.mp3",    "baoza.mp3",      "beat.mp3",       "bossxiao1.mp3", "bossxiao2.mp3",
      "clickbrick.mp3", "cudian.mp3",     "direntuodi.mp3", "girlcry.mp3",   "girllost.mp3",
      "iloveyou.mp3",   "jumpdoor.mp3",   "level_fail.mp3", "level_win.mp3", "ohno.mp3",
      "opendoor.mp3",   "pengwu.mp3",     "shot.mp3",       "tankshot.mp3",  "wantto.mp3",
      "heli.mp3",       "heli_feixin.mp3"};
  // Comparing whole lists also catches a missing, repeated or extra effect.
  EXPECT_EQ(preloaded, expected);
}

// The number in storage against the highest level that it opens.
struct ProgressCase {
  int stored;
  int unlockedUpTo;
};

class LevelSelectProgress : public ::testing::TestWithParam<ProgressCase> {};

// The intro has already been shown at start-up, so going to screen 0 again brings up level select.
TEST_P(LevelSelectProgress, ShowsUnlockedAndLockedNumbers) {
  const ProgressCase& c = GetParam();
  GameHarness h(c.stored);
  h.gotoScreen(0);
  h.wait(0.6);
  EXPECT_EQ(countImage(h, "968.png"), std::size_t(c.unlockedUpTo));
  // Open and locked numbers together make up every level, so none is missing or drawn twice.
  EXPECT_EQ(countImage(h, "968_gray.png"), std::size_t(levels::kLevelCount - c.unlockedUpTo));
  for (int level = 1; level <= levels::kLevelCount; ++level) {
    // The flags are indexed by level number, so the loop starts at 1.
    EXPECT_EQ(HelloWorld::m_arrBlock[level] != 0, level <= c.unlockedUpTo) << level;
  }
}

// Nothing stored and a negative number both open level 1 alone. Numbers past 16 open only 16,
// since the later levels come back locked at each launch.
INSTANTIATE_TEST_SUITE_P(Stored, LevelSelectProgress,
                         ::testing::Values(ProgressCase{GameHarness::kNoProgress, 1},
                                           ProgressCase{1, 1}, ProgressCase{5, 5},
                                           ProgressCase{17, 16}, ProgressCase{21, 16},
                                           ProgressCase{-3, 1}));

TEST(LevelSelect, LockedNumberOnlyClicksAndUnlockedOneStartsTheLevel) {
  GameHarness h(2);
  h.gotoScreen(0);
  h.wait(0.6);
  h.tap({480.5f, 439.5f});  // level 3: locked
  // The same wait as after the unlocked tap below, so a level that was going to start would have
  // done so by now.
  h.wait(0.6);
  EXPECT_TRUE(h.sawEvent("effect click.mp3"));
  EXPECT_FALSE(h.sawEvent("screen 3"));
  h.tap({336.5f, 439.5f});  // level 2
  h.wait(0.6);
  EXPECT_TRUE(h.sawEvent("screen 2"));
  EXPECT_NE(h.firstWithImage("background2.png"), nullptr);
}

TEST(LevelFrame, HasMusicBackgroundWallsHudAndHand) {
  GameHarness h;
  h.gotoScreen(1);
  EXPECT_TRUE(h.sawEvent("music background1.mp3"));
  EXPECT_FLOAT_EQ(h.audio().getBackgroundMusicVolume(), 0.6f);
  EXPECT_NE(h.firstWithImage("background1.png"), nullptr);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer->m_pB2World, nullptr);

  // The walls: one static body of four edges 32 points inside the screen.
  float ptm = HelloWorld::getPTM_RATIO();
  b2Body* walls = nullptr;
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    // The walls are known by their first fixture being an edge; a body without fixtures is passed
    // over before its type is read.
    if (b->GetFixtureList() && b->GetFixtureList()->GetType() == b2Shape::e_edge) walls = b;
  }
  ASSERT_NE(walls, nullptr);
  // Starting from opposite extremes lets the first vertex set all four bounds. The vertices are in
  // metres and are turned back into points, so the expected box is 32 to 960 - 32 = 928 across and
  // 32 to 640 - 32 = 608 up.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int edges = 0;
  for (b2Fixture* f = walls->GetFixtureList(); f; f = f->GetNext()) {
    auto* edge = static_cast<b2EdgeShape*>(f->GetShape());
    for (b2Vec2 v : {edge->m_vertex1, edge->m_vertex2}) {
      minX = std::min(minX, v.x * ptm);
      maxX = std::max(maxX, v.x * ptm);
      minY = std::min(minY, v.y * ptm);
      maxY = std::max(maxY, v.y * ptm);
    }
    ++edges;
  }
  // The bounds alone would also fit two crossing diagonals, so the edges are counted as well.
  EXPECT_EQ(edges, 4);
  EXPECT_NEAR(minX, 32, 1e-3);
  EXPECT_NEAR(maxX, 928, 1e-3);
  EXPECT_NEAR(minY, 32, 1e-3);
  EXPECT_NEAR(maxY, 608, 1e-3);

  for (const char* hud : {"968_3.png", "hint.png"}) {
    engine::Node* button = h.firstWithImage(hud);
    ASSERT_NE(button, nullptr) << hud;
    EXPECT_EQ(button->getLocalZOrder(), 10000);
  }
  EXPECT_EQ(h.firstWithImage("968_3.png")->getPosition(), Vec2(30, 30));
  EXPECT_EQ(h.firstWithImage("hint.png")->getPosition(), Vec2(930, 30));

  ASSERT_NE(layer->m_pHand, nullptr);
  EXPECT_EQ(layer->m_pHand->getOpacity(), 255);
  // The hand is fully visible when the level opens and must be gone just after one second.
  h.wait(1.05);
  EXPECT_EQ(h.layer()->m_pHand->getOpacity(), 0);
}

// Screens are opened directly and not through level select, so level 20 can be reached although
// stored progress stops at 16.
TEST(LevelFrame, BackgroundImageFollowsTheLevelNumber) {
  GameHarness h(16);
  for (int level : {7, 12, 20}) {
    h.gotoScreen(level);
    EXPECT_NE(h.firstWithImage("background" + std::to_string(level) + ".png"), nullptr) << level;
  }
}

TEST(Hints, ShowOneAfterAnotherForASecondEach) {
  GameHarness h;
  h.gotoScreen(1);
  h.wait(0.6);
  HelloWorld* layer = h.layer();
  // Three hints, so the third window (2-3 s) is checked too.
  layer->m_vecHintSprites.clear();
  for (float x : {500.0f, 600.0f, 700.0f}) {
    layer->m_vecHintSprites.push_back(layer->makeSp("brick.png", Vec2(33, 37), Vec2(x, 500), 0));
  }
  // The lambda below takes any opacity above 0 as shown, so the new pictures must start hidden.
  for (auto* hint : layer->m_vecHintSprites) hint->setOpacity(0);
  ASSERT_EQ(layer->m_vecHintSprites.size(), 3u);
  h.tap({930, 30});
  auto shown = [&]() {
    std::vector<bool> out;
    for (auto* hint : h.layer()->m_vecHintSprites) out.push_back(hint->getOpacity() > 0);
    return out;
  };
  // Samples fall in the middle of each one-second window, at 0.5, 1.5, 2.5 and 3.5 s after the
  // tap, so a frame of drift cannot change the answer. The last one checks that the hints do not
  // start over.
  h.wait(0.5);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  h.wait(1.0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  h.wait(1.0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  h.wait(1.0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

// The number stored is the level won plus one, whatever was there before: winning level 3 with 10
// stored leaves 4. The flag for level 4 is set in the same call, with no frame run in between.
TEST(Outcome, WinningStoresTheNextLevelAndUnlocksItAtOnce) {
  GameHarness h(10);
  h.gotoScreen(3);
  h.layer()->addSucDialog();
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 4"));
  EXPECT_EQ(engine::Settings::instance().getIntegerForKey("ROOKWARDEN_LEVEL"), 4);
  EXPECT_EQ(HelloWorld::m_arrBlock[4], 1);
  EXPECT_TRUE(h.layer()->m_bFinish);
  EXPECT_TRUE(h.sawEvent("outcome win 3"));
}

TEST(Outcome, DialogFadesInAfterTwoSecondsWithItsJingle) {
  const struct {
    bool win;
    const char* text;
    const char* jingle;
  } cases[] = {{true, "Missing Complete", "level_win.mp3"},
               {false, "Missing Fail", "level_fail.mp3"}};
  for (const auto& c : cases) {
    GameHarness h;
    h.gotoScreen(1);
    h.wait(0.6);
    // Taken after the slide-in, so the jingle is timed from the call that ends the level.
    uint64_t start = h.frame();
    c.win ? h.layer()->addSucDialog() : h.layer()->addFailDialog();
    engine::Node* banner = h.firstWithImage("839.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getOpacity(), 0);
    // The two samples, at 1.9 and 2.1 s, close in on the moment the banner appears.
    h.wait(1.9);
    EXPECT_EQ(h.firstWithImage("839.png")->getOpacity(), 0);
    h.wait(0.2);
    EXPECT_EQ(h.firstWithImage("839.png")->getOpacity(), 255);
    EXPECT_NEAR(secondsAfter(h, std::string("effect ") + c.jingle, start), 2.0, 0.05);
    // The label has no image to look up, so it is found by its text. Without the flag, a missing
    // label would skip the checks in the loop and pass.
    bool labelFound = false;
    for (engine::Node* child : h.layer()->getChildren()) {
      if (child->text() == c.text) {
        labelFound = true;
        EXPECT_EQ(child->getLocalZOrder(), 1002);
        EXPECT_EQ(child->getOpacity(), 255);
      }
    }
    EXPECT_TRUE(labelFound) << c.text;
  }
}

TEST(Outcome, DialogButtonWorksWhileStillInvisible) {
  GameHarness h;
  h.gotoScreen(1);
  h.wait(0.6);
  h.layer()->addFailDialog();
  // Well before the dialog appears at 2 s, yet its button already takes the tap and leads to level
  // select.
  h.wait(0.5);
  h.tap({480, 259});
  h.wait(0.6);
  EXPECT_NE(h.firstWithImage("background0.png"), nullptr);
}

TEST(Outcome, WinningTheLastLevelLeadsToTheEndingAndLosingItDoesNot) {
  for (bool win : {true, false}) {
    GameHarness h(16);
    // The last level is past 16 and locked at launch, so it is opened by hand.
    HelloWorld::m_arrBlock[levels::kLevelCount] = 1;
    h.gotoScreen(levels::kLevelCount);
    h.wait(0.6);
    win ? h.layer()->addSucDialog() : h.layer()->addFailDialog();
    if (win) {
      // The ending has a flag of its own in the same array, set by winning the last level.
      EXPECT_EQ(HelloWorld::m_arrBlock[levels::kEndingScreen], 1);
    }
    h.tap({480, 259});
    h.wait(0.6);
    // The same tap follows both outcomes, so only the result decides whether the ending comes up.
    EXPECT_EQ(h.sawEvent("screen " + std::to_string(levels::kEndingScreen)), win);
    // The ending's own background.
    EXPECT_EQ(h.firstWithImage("background21.png") != nullptr, win);
  }
}

TEST(Outcome, StoredSeventeenStillUnlocksOnlySixteenOnTheNextLaunch) {
  std::filesystem::path kept;
  {
    // The first run is closed before the second starts, as two launches of the game would be.
    // Within the run that wins level 16, level 17 is open.
    GameHarness h(16);
    h.gotoScreen(16);
    h.layer()->addSucDialog();
    EXPECT_EQ(engine::Settings::instance().getIntegerForKey("ROOKWARDEN_LEVEL"), 17);
    EXPECT_EQ(HelloWorld::m_arrBlock[17], 1);
  }
  // A new launch with the number the first run stored: level 16 stays open and 17 is locked again.
  GameHarness next(17);
  next.gotoScreen(0);
  EXPECT_EQ(HelloWorld::m_arrBlock[16], 1);
  EXPECT_EQ(HelloWorld::m_arrBlock[17], 0);
}

TEST(Ending, ClosingAnimationPictureAndCues) {
  GameHarness h;
  h.gotoScreen(levels::kEndingScreen);
  // Counting from one frame back makes each cue read 1/60 s later, well within the 0.06 s allowed
  // below.
  uint64_t start = h.frame() - 1;
  engine::Node* theEnd = h.firstWithImage("gameover.png");
  ASSERT_NE(theEnd, nullptr);
  h.wait(5.9);
  EXPECT_EQ(h.firstWithImage("gameover.png")->getOpacity(), 0);
  h.wait(0.2);
  EXPECT_EQ(h.firstWithImage("gameover.png")->getOpacity(), 255);
  // Brings the total to 17.1 s, past the 16 s that the four frames take.
  h.wait(11);
  // Four frames of four seconds each, played once: the last one stays.
  EXPECT_NE(h.firstWithImage("level21/4.png"), nullptr);
  const struct {
    const char* effect;
    double at;
  } cues[] = {{"iloveyou.mp3", 0},
              {"girllost.mp3", 2},
              {"wantto.mp3", 4},
              {"bossxiao2.mp3", 6},
              {"ohno.mp3", 8}};
  for (const auto& cue : cues) {
    EXPECT_NEAR(secondsAfter(h, std::string("effect ") + cue.effect, start), cue.at, 0.06)
        << cue.effect;
  }
  // The spot where the levels have their corner button; here too it leads to level select.
  h.tap({30, 30});
  h.wait(0.6);
  EXPECT_NE(h.firstWithImage("background0.png"), nullptr);
}

TEST(Lifecycle, BackgroundPausesMusicAndStopsEffectsAndCuesWait) {
  GameHarness h;
  h.gotoScreen(0);  // music plays from here on
  h.wait(0.6);
  // Called directly so that the game goes to the background before the new screen has run a frame.
  // Otherwise the first cue could already have played.
  rookwarden_goto_screen(levels::kEndingScreen);  // the ending's first cue is due on its first tick
  h.background();
  // Time passes in the background without using up the cue: it must be absent now and play exactly
  // once after the return.
  h.wait(5);
  EXPECT_EQ(h.countEvents("effect iloveyou.mp3"), 0u);
  h.foreground();
  h.wait(0.6);
  EXPECT_EQ(h.countEvents("effect iloveyou.mp3"), 1u);
  std::vector<std::string> order;
  for (const auto& call : h.audio().calls()) {
    // Starting the music and setting its volume match this filter as well, so the order is judged
    // only from the first pause on.
    if (call.what.find("Background") != std::string::npos ||
        call.what.find("All") != std::string::npos) {
      order.push_back(call.what);
    }
  }
  auto pause = std::find(order.begin(), order.end(), "pauseBackgroundMusic");
  ASSERT_NE(pause, order.end());
  std::vector<std::string> tail(pause, order.end());
  // Guards the fixed indexes below; further calls after the fifth are allowed.
  ASSERT_GE(tail.size(), 5u);
  EXPECT_EQ(tail[1], "pauseAllEffects");
  EXPECT_EQ(tail[2], "stopAllEffects");
  EXPECT_EQ(tail[3], "resumeBackgroundMusic");
  EXPECT_EQ(tail[4], "resumeAllEffects");
}

// The second outcome arrives while the first still stands and must leave no trace: one banner, one
// outcome event and no change to what is stored.
TEST(Outcome, ALevelEndsOnlyOnce) {
  const struct {
    bool firstWin;
    bool secondWin;
  } cases[] = {{false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    GameHarness h(3);
    h.gotoScreen(3);
    c.firstWin ? h.layer()->addSucDialog() : h.layer()->addFailDialog();
    c.secondWin ? h.layer()->addSucDialog() : h.layer()->addFailDialog();
    EXPECT_EQ(h.nodesWithImage("839.png").size(), 1u);
    EXPECT_EQ(h.countEvents("outcome win 3") + h.countEvents("outcome lose 3"), 1u);
    // Progress follows the first outcome alone, so a win called after a loss stores nothing.
    EXPECT_EQ(h.sawEvent("store ROOKWARDEN_LEVEL 4"), c.firstWin);
  }
}
