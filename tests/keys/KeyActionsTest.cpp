// Which key does what, and when a key must do nothing.
#include "KeyActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shell::KeyActions;

// Stands in for the session: logs every hook the keys reach.
struct Board {
  // The hooks read these fields at each call, so a test can change them after KeyActions is built
  // and the next key press sees the new value.
  bool transition = false;
  bool window = true;
  bool gameTakes = true;
  std::vector<std::string> log;

  // The lambdas capture this, so the board must outlive the KeyActions that holds them and must
  // stay where it is in memory.
  KeyActions::Hooks hooks() {
    KeyActions::Hooks h;
    h.inTransition = [this] { return transition; };
    h.setPaused = [this](bool paused) { log.push_back(paused ? "background" : "foreground"); };
    // Returns window either way but logs only when it is true: a switch that cannot happen leaves
    // no entry.
    h.toggleFullscreen = [this] {
      if (window) log.push_back("fullscreen");
      return window;
    };
    // Logs before it answers, so a key the game refuses still leaves its entry.
    h.gameKey = [this](const std::string& name) {
      log.push_back("game " + name);
      return gameTakes;
    };
    return h;
  }
};

// Only whole names match, and nothing is trimmed: "rr" and " r" both give the empty name, as
// unknown keys do.
TEST(KeyNames, AreCaseBlindAndClosed) {
  const struct {
    const char* written;
    const char* name;
  } cases[] = {
      {"escape", "escape"}, {"Escape", "escape"}, {"R", "r"}, {"m", "m"},    {"P", "p"},
      {"SPACE", "space"},   {"F11", "f11"},       {"q", ""},  {"enter", ""}, {"", ""},
      {"esc", ""},          {"f1", ""},           {"rr", ""}, {" r", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::canonicalKey(c.written), c.name) << c.written;
}

TEST(KeyActions, SendEachKeyWhereItBelongs) {
  const struct {
    std::vector<std::string> keys;
    std::vector<std::string> log;
    // Holds for the last press only, since the loop overwrites earlier results. A key that must be
    // refused therefore has to end its row.
    bool lastActed;
  } cases[] = {
      {{"escape"}, {"game escape"}, true},
      {{"R"}, {"game r"}, true},
      {{"m"}, {"game m"}, true},
      {{"f11"}, {"fullscreen"}, true},
      {{"p"}, {"background"}, true},
      {{"space"}, {"background"}, true},
      {{"p", "space"}, {"background", "foreground"}, true},
      {{"space", "p", "p"}, {"background", "foreground", "background"}, true},
      // Paused, the screen must not change under the overlay; muting may.
      {{"p", "escape"}, {"background"}, false},
      {{"p", "r"}, {"background"}, false},
      {{"p", "m"}, {"background", "game m"}, true},
      {{"p", "f11"}, {"background", "fullscreen"}, true},
      {{"p", "p", "escape"}, {"background", "foreground", "game escape"}, true},
      {{"q"}, {}, false},
  };
  for (const auto& c : cases) {
    // A fresh board and KeyActions per row keep a pause from leaking into the next one.
    Board board;
    KeyActions keys(board.hooks());
    bool acted = false;
    for (const std::string& k : c.keys) acted = keys.press(k);
    // The failure message calls back(), so every row needs at least one key.
    EXPECT_EQ(board.log, c.log) << c.keys.back();
    EXPECT_EQ(acted, c.lastActed) << c.keys.back();
  }
}

TEST(KeyActions, DoNothingWhileAScreenSlidesIn) {
  for (const char* key : {"escape", "r", "m", "p", "space", "f11"}) {
    Board board;
    board.transition = true;
    KeyActions keys(board.hooks());
    EXPECT_FALSE(keys.press(key)) << key;
    EXPECT_TRUE(board.log.empty()) << key;
    // If an ignored p or space were still counted as a pause, the next press would resume a game
    // that was never paused.
    EXPECT_FALSE(keys.paused()) << key;
  }
}

TEST(KeyActions, ReportWhatTheGameAndTheWindowDidNotTake) {
  Board board;
  board.gameTakes = false;
  board.window = false;
  KeyActions keys(board.hooks());
  EXPECT_FALSE(keys.press("escape"));  // level select has no back button
  EXPECT_FALSE(keys.press("f11"));     // headless: no window to switch
  // The f11 press is missing here because the hook logs nothing without a window.
  EXPECT_EQ(board.log, (std::vector<std::string>{"game escape"}));
}

TEST(KeyActions, TrackThePauseTheyMade) {
  Board board;
  KeyActions keys(board.hooks());
  EXPECT_FALSE(keys.paused());
  keys.press("p");
  EXPECT_TRUE(keys.paused());
  board.transition = true;  // cannot happen while paused, but must not unpause
  keys.press("p");
  EXPECT_TRUE(keys.paused());
  board.transition = false;
  // Shows that the ignored p left the state alone: had it flipped the pause unseen, this press
  // would pause again.
  keys.press("space");
  EXPECT_FALSE(keys.paused());
}

}  // namespace
