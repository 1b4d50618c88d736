// The random player's choices, against a fake game: it must be repeatable,
// stop on time, reach every screen, find its way back to a pinned one, and
// use the real buttons.
#include "FakeHost.h"
#include "Monkey.h"
#include "levels/LevelList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using shell::Monkey;
using shell::MonkeySight;

// A game that announces every screen change at once, as the real one does.
class Game : public shelltest::FakeHost {
 public:
  void gotoScreen(int screen) override {
    FakeHost::gotoScreen(screen);
    announced.push_back(screen);
  }
  std::vector<int> announced;
};

struct Played {
  std::vector<std::string> calls;
  std::vector<int> screens;  // every screen change the monkey asked for
  int frames = 0;
};

// Plays a whole run; `events` are told to the monkey after the given frame.
Played play(Monkey::Plan plan, const MonkeySight& sight,
            const std::vector<std::pair<int, std::string>>& events = {}) {
  Game game;
  plan.screens = levels::kScreenCount;
  Monkey monkey(game, plan);
  monkey.noteEvent("screen 0");  // the intro, at launch
  Played run;
  while (monkey.step(sight) == Monkey::Step::RunFrame) {
    ++game.frame;
    for (int screen : game.announced) {
      run.screens.push_back(screen);
      monkey.noteEvent("screen " + std::to_string(screen));
    }
    game.announced.clear();
    for (const auto& [at, event] : events)
      if (at == game.frame) monkey.noteEvent(event);
    if (game.frame > 10'000'000) break;
  }
  run.frames = game.frame;
  run.calls = game.calls;
  return run;
}

MonkeySight levelSight() {
  MonkeySight sight;
  sight.controls = {{{136, 136}, "joystick.png"}, {{400, 300}, "empty.png"}};
  sight.pictures = {{{76, 191.5f}, "spy_walk/1.png"}, {{700, 200}, "door1/1.png"}};
  return sight;
}

bool hasCall(const Played& run, const std::string& what) {
  return std::any_of(run.calls.begin(), run.calls.end(),
                     [&](const std::string& c) { return c.substr(c.find(' ') + 1) == what; });
}

TEST(Monkey, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
  const Monkey::Plan plan{120, -1, 5};
  const Played a = play(plan, levelSight());
  const Played b = play(plan, levelSight());
  EXPECT_EQ(a.calls, b.calls);
  Monkey::Plan other = plan;
  other.seed = 6;
  EXPECT_NE(play(other, levelSight()).calls, a.calls);
}

TEST(Monkey, StopsAfterItsGameTime) {
  const struct {
    double seconds;
    int frames;
  } cases[] = {{1, 60}, {60, 3600}, {0.5, 30}, {0.001, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(play({c.seconds, -1, 1}, levelSight()).frames, c.frames);
    EXPECT_EQ(play({c.seconds, 4, 1}, levelSight()).frames, c.frames);
  }
}

TEST(Monkey, ATourReachesEveryScreenAfterTheIntro) {
  const Played run = play({600, -1, 3}, levelSight());
  std::set<int> seen(run.screens.begin(), run.screens.end());
  for (int screen = 0; screen < levels::kScreenCount; ++screen)
    EXPECT_TRUE(seen.count(screen)) << screen;
  // Nothing jumps away from the intro before its share of the run is over.
  ASSERT_FALSE(run.calls.empty());
  const std::string& first = *std::find_if(run.calls.begin(), run.calls.end(), [](auto& c) {
    return c.find(" level ") != std::string::npos;
  });
  EXPECT_EQ(first.rfind("f1200 ", 0), 0u) << first;  // 600 s / 23 caps at 20 s
}

TEST(Monkey, APinnedRunComesBackToItsScreenByItsButtonThenByJumping) {
  // Level 7 is pinned; at frame 500 the game goes back to level select (as
  // the back button would) and nothing the monkey taps there leads on.
  const Played run = play({60, 7, 2}, levelSight(), {{500, "screen 0"}});
  ASSERT_FALSE(run.screens.empty());
  EXPECT_EQ(run.screens.front(), 7);
  for (int screen : run.screens) EXPECT_EQ(screen, 7);
  EXPECT_TRUE(hasCall(run, "down 336.50 360.50")) << "level 7's number on level select";
  EXPECT_GE(std::count(run.screens.begin(), run.screens.end(), 7), 2);
}

TEST(Monkey, UsesTheGamesOwnButtons) {
  // An outcome early on: its dialog's button becomes worth tapping.
  const Played run = play({900, 3, 11}, levelSight(), {{200, "outcome lose 3"}});
  EXPECT_TRUE(hasCall(run, "down 30.00 30.00")) << "back";
  EXPECT_TRUE(hasCall(run, "down 930.00 30.00")) << "hint";
  EXPECT_TRUE(hasCall(run, "down 480.00 259.00")) << "the dialog's button";
  EXPECT_TRUE(hasCall(run, "background"));
}

TEST(Monkey, OnTheIntroItTapsContinue) {
  MonkeySight intro;
  const Played run = play({3600, -1, 9}, intro);
  EXPECT_TRUE(hasCall(run, "down 476.50 252.50"));
}

TEST(Monkey, TouchesComeInOrderAndTheAppAlwaysComesBack) {
  const Played run = play({1200, -1, 4}, levelSight(), {{3000, "outcome win 5"}});
  bool down = false, background = false;
  int downs = 0, joystickReleases = 0;
  for (const std::string& call : run.calls) {
    const std::string what = call.substr(call.find(' ') + 1);
    float x = 0, y = 0;
    char word[16] = {};
    if (std::sscanf(what.c_str(), "%15s %f %f", word, &x, &y) == 3) {
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << call;
      EXPECT_TRUE(x >= -200 && x <= 1160 && y >= -200 && y <= 840) << call;
      const std::string w = word;
      // Only a jump to another screen may lift a finger without a down first.
      if (w == "down") {
        EXPECT_FALSE(down) << call;
      }
      if (w == "move") {
        EXPECT_TRUE(down) << call;
      }
      down = w == "down" || w == "move";
      downs += w == "down";
      if (w == "up" && std::hypot(x - 136, y - 136) <= 200) ++joystickReleases;
    } else if (what.rfind("level", 0) == 0) {
      down = false;
    } else if (what == "background") {
      EXPECT_FALSE(background) << call;
      background = true;
    } else if (what == "foreground") {
      EXPECT_TRUE(background) << call;
      background = false;
    }
  }
  EXPECT_FALSE(background) << "the run ended in the background";
  EXPECT_GT(downs, 500);
  EXPECT_GT(joystickReleases, 20);
}

}  // namespace
