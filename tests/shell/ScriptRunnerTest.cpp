// How a script plays out frame by frame.
#include "FakeHost.h"

#include <gtest/gtest.h>

namespace {

using shell::ScriptPart;
using shell::ScriptRunner;
using shelltest::FakeHost;
using shelltest::runScript;
using Step = ScriptRunner::Step;
using Calls = std::vector<std::string>;

// Plays short text scripts through a ScriptRunner against a FakeHost and compares what the host
// saw. The helper below turns text into one named part; the name matters because failures are
// reported as name, line and command. Most tests build a fresh host and runner, let runScript step
// them to the end, then check the final Step, the host's frame count and its call log, where f2
// marks a call made after two frames. The tests of checkRunnable and checkScreens need no host,
// since those judge the parsed parts before anything runs.
std::vector<ScriptPart> script(const std::string& text, const std::string& name = "s.txt") {
  auto parsed = shell::parseScript(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return {ScriptPart{name, parsed.commands}};
}

// `calls` is the whole expected log in order, so an extra call fails the row as much as a lost
// one. `frames` is the host's count once the script has finished.
struct Case {
  const char* text;
  Calls calls;
  int frames;
};

TEST(ScriptRunner, PlaysCommandsOnTheRightFrames) {
  // Times become frames at 60 a second, so `wait 0.5` is 30. A zero wait costs no frame. A tap
  // costs two, with down on one and up on the next. Commands such as level, seed and dump cost
  // none, which is why several share f0 in the last row.
  const Case cases[] = {
      {"wait 0.5", {}, 30},
      {"frames 3\nframes 0\nwait 0", {}, 3},
      {"tap 10 20", {"f0 down 10.00 20.00", "f1 up 10.00 20.00"}, 2},
      {"down 1 2\nmove 3 4\nup 5 6",
       {"f0 down 1.00 2.00", "f1 move 3.00 4.00", "f2 up 5.00 6.00"},
       3},
      {"drag 0 0 30 60 0.05",  // three frames of moves, the last one on the end point
       {"f0 down 0.00 0.00", "f1 move 10.00 20.00", "f2 move 20.00 40.00", "f3 move 30.00 60.00",
        "f4 up 30.00 60.00"},
       5},
      {"drag 5 5 9 9 0", {"f0 down 5.00 5.00", "f1 up 9.00 9.00"}, 2},
      {"level 3\nseed 9\nframes 2\ndump\nbackground\nframes 1\nforeground\nscreenshot a.png",
       {"f0 level 3", "f0 seed 9", "f2 dump", "f2 background", "f3 foreground",
        "f3 screenshot a.png"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new host for each row starts the frame count at 0 and the log empty.
    FakeHost host;
    ScriptRunner runner(host, script(c.text));
    EXPECT_EQ(runScript(runner, host), Step::Finished);
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(host.frame, c.frames);
  }
}

TEST(ScriptRunner, QuitStopsAtOnce) {
  FakeHost host;
  // Step::Quit is distinct from Finished. The count stays at 2 instead of reaching 11, and the
  // empty log shows the dump was not reached.
  ScriptRunner runner(host, script("frames 2\nquit\ndump\nframes 9"));
  EXPECT_EQ(runScript(runner, host), Step::Quit);
  EXPECT_EQ(host.frame, 2);
  EXPECT_TRUE(host.calls.empty());
}

TEST(ScriptRunner, UntilWaitsForTheRightOutcome) {
  // Each event pairs a frame with a line of text: {5, "outcome win 1"} lets `until win 10` finish
  // with the frame count at 5.
  struct UntilCase {
    const char* text;
    std::vector<std::pair<int, std::string>> events;
    Step result;
    int frames;
  };
  // The number after the outcome is a limit in seconds, so `until win 1` gives up after 60 frames.
  // In the row with two untils the first ends at frame 4 and uses up the win, and the second then
  // waits its full 60, giving 64. After `level 2` the earlier win is gone, hence 2 + 60 = 62.
  const UntilCase cases[] = {
      {"until win 10", {{5, "outcome win 1"}}, Step::Finished, 5},
      {"until outcome 10", {{7, "outcome lose 4"}}, Step::Finished, 7},
      {"until lose 10", {{3, "outcome lose 2"}}, Step::Finished, 3},
      {"until win 1", {}, Step::Failed, 60},
      {"until win 1", {{2, "outcome lose 1"}}, Step::Failed, 60},  // a loss is not a win
      {"until win 1", {{2, "screen 1"}, {3, "store ROOKWARDEN_LEVEL 2"}}, Step::Failed, 60},
      // one outcome satisfies one until
      {"until win 10\nuntil win 1", {{4, "outcome win 1"}}, Step::Failed, 64},
      // an outcome reached while tapping still counts for the next until
      {"tap 1 1\nuntil win 10", {{1, "outcome win 1"}}, Step::Finished, 2},
      // but a new level starts without one
      {"frames 2\nlevel 2\nuntil win 1", {{1, "outcome win 1"}}, Step::Failed, 62},
  };
  for (const UntilCase& c : cases) {
    SCOPED_TRACE(c.text);
    FakeHost host;
    ScriptRunner runner(host, script(c.text));
    EXPECT_EQ(runScript(runner, host, 100000, c.events), c.result) << runner.error();
    EXPECT_EQ(host.frame, c.frames);
  }
}

TEST(ScriptRunner, AimsAtTargetsWhereTheyAreWhenTheTouchStarts) {
  FakeHost host;
  // A target without a number means number 0, so `@hero` finds "hero#0".
  host.places = {{"hero#0", {100, 200}}, {"brick.png#2", {300, 40}}};
  // 0.03 s is 1.8 frames, rounded to two moves: the first lands halfway at 305 45, the second on
  // the end point.
  ScriptRunner runner(host, script("tap @hero\ndrag @brick.png#2 310 50 0.03\ndown @hero"));
  ASSERT_EQ(runScript(runner, host), Step::Finished);
  EXPECT_EQ(host.calls,
            (Calls{"f0 down 100.00 200.00", "f1 up 100.00 200.00", "f2 down 300.00 40.00",
                   "f3 move 305.00 45.00", "f4 move 310.00 50.00", "f5 up 310.00 50.00",
                   "f6 down 100.00 200.00"}));
}

TEST(ScriptRunner, ATargetNotOnTheScreenFailsItsLine) {
  FakeHost host;
  ScriptRunner runner(host, script("wait 0.1\ntap @brick.png#3", "aim.txt"));
  ASSERT_EQ(runScript(runner, host), Step::Failed);
  // The error reads part name, line, command, reason. The empty log below shows that no touch went
  // down before the lookup failed.
  EXPECT_EQ(runner.error(), "aim.txt:2: tap @brick.png#3: not here");
  EXPECT_TRUE(host.calls.empty());
}

TEST(ScriptRunner, AMissingTargetIsSkippedOnceTheLevelIsDecided) {
  struct SkipCase {
    const char* text;
    std::vector<std::pair<int, std::string>> events;
    Step result;
  };
  // `frames 3` lets the event arrive before the first target is looked up. The skipped touches
  // must leave the outcome unused, or the until that follows would time out.
  const SkipCase cases[] = {
      // the hero went through the door before the last taps: they are skipped
      {"frames 3\ntap @hero\ndrag @hero 5 5 0.03\ndown @hero\nuntil win 1",
       {{1, "outcome win 1"}},
       Step::Finished},
      // a lost level too
      {"frames 3\nup @hero\nuntil lose 1", {{2, "outcome lose 1"}}, Step::Finished},
      // before any outcome it stays an error
      {"frames 3\ntap @hero", {{2, "screen 11"}}, Step::Failed},
      // and a new level starts undecided
      {"frames 3\nlevel 4\ntap @hero", {{1, "outcome win 1"}}, Step::Failed},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.text);
    FakeHost host;
    ScriptRunner runner(host, script(c.text));
    EXPECT_EQ(runScript(runner, host, 1000, c.events), c.result) << runner.error();
    // In the last row `level 4` does run and is logged, so the log can't simply be expected empty.
    // Every entry must be a level call instead.
    for (const std::string& call : host.calls)  // no touch was made
      EXPECT_NE(call.find(" level "), std::string::npos) << call;
  }
}

TEST(ScriptRunner, FailureNamesFileLineAndReason) {
  FakeHost host;
  ScriptRunner runner(host,
                      script("# try\nwait 0.1\n\nuntil win 0.5\ndump", "solutions/level01.txt"));
  ASSERT_EQ(runScript(runner, host, 1000, {{2, "outcome lose 1"}}), Step::Failed);
  EXPECT_EQ(runner.error(),
            "solutions/level01.txt:4: until win: no win within 0.5 s (the level ended with lose)");
  EXPECT_TRUE(host.calls.empty());  // the dump after the failure never ran
}

TEST(ScriptRunner, ScreenshotFailureFailsTheScript) {
  FakeHost host;
  // The host refuses the picture, and the runner must pass its reason on after the command's text.
  host.screenshotWorks = false;
  ScriptRunner runner(host, script("frames 1\nscreenshot x.png\ndump"));
  ASSERT_EQ(runScript(runner, host), Step::Failed);
  EXPECT_EQ(runner.error(), "s.txt:2: screenshot x.png: disk full");
}

TEST(ScriptRunner, RunsPartsInTurn) {
  auto parts = script("level 1\nframes 2", "a.txt");
  auto second = script("level 2\nuntil win 1", "b.txt");
  parts.push_back(second[0]);
  // The order becomes a.txt, empty.txt, b.txt. The empty part must cost no frame, so level 2 is
  // still logged at f2.
  parts.insert(parts.begin() + 1, ScriptPart{"empty.txt", {}});
  FakeHost host;
  ScriptRunner runner(host, parts);
  ASSERT_EQ(runScript(runner, host), Step::Failed);
  EXPECT_EQ(host.calls, (Calls{"f0 level 1", "f2 level 2"}));
  EXPECT_EQ(runner.error().rfind("b.txt:2: ", 0), 0u) << runner.error();
}

// After each screen change the game hears which screen the script goes to
// next, looking across parts (a solution after another), so it can make that
// screen's pictures ready ahead.
TEST(ScriptRunner, TellsTheGameTheNextScreenAfterEachChange) {
  // Only this host logs the announcements, which keeps them out of the exact call lists in the
  // other tests.
  struct ExpectingHost : FakeHost {
    void expectScreen(int screen) override { log("expect " + std::to_string(screen)); }
  };
  auto parts = script("level 6\nframes 2\nlevel 0\nframes 1", "a.txt");
  parts.push_back(ScriptPart{"empty.txt", {}});
  parts.push_back(script("frames 1\nlevel 9\nframes 1", "b.txt")[0]);
  ExpectingHost host;
  ScriptRunner runner(host, parts);
  ASSERT_EQ(runScript(runner, host), Step::Finished);
  // After level 0 the search passes the rest of a.txt and the empty part and finds level 9 in
  // b.txt. When no level command is left the game is told -1.
  EXPECT_EQ(host.calls, (Calls{"f0 level 6", "f0 expect 0", "f2 level 0", "f2 expect 9",
                               "f4 level 9", "f4 expect -1"}));
}

TEST(ScriptRunner, ChecksBeforeLaunchWhatCannotRun) {
  EXPECT_EQ(ScriptRunner::checkRunnable(script("wait 1\nscreenshot a.png"), true), "");
  EXPECT_EQ(
      ScriptRunner::checkRunnable(script("wait 1\nscreenshot a.png"), false).rfind("s.txt:2: ", 0),
      0u);
  EXPECT_EQ(ScriptRunner::checkRunnable(script("key Escape\nkey r\nkey F11\nkey space"), true), "");
  std::string key = ScriptRunner::checkRunnable(script("dump\n\nkey q"), true);
  EXPECT_EQ(key.rfind("s.txt:3: key: unknown key 'q'", 0), 0u) << key;
}

// Which screens there are is the game's to say (here: level select, twenty
// levels, the ending).
TEST(ScriptRunner, ChecksLevelCommandsAgainstTheGamesScreens) {
  EXPECT_EQ(ScriptRunner::checkScreens(script("level 0\nlevel 21"), 22), "");
  // The second argument is the number of screens. They count from 0, so 22 screens allow 0 to 21,
  // and with 23 the same `level 22` passes.
  EXPECT_EQ(ScriptRunner::checkScreens(script("wait 1\nlevel 22"), 22),
            "s.txt:2: level: 22 is out of range 0..21");
  EXPECT_EQ(ScriptRunner::checkScreens(script("level 22"), 23), "");
}

TEST(ScriptRunner, PressesKeysByTheirGameNamesWithoutAFrame) {
  FakeHost host;
  ScriptRunner runner(host, script("key Escape\nframes 1\nkey SPACE\nkey m"));
  ASSERT_EQ(runScript(runner, host), Step::Finished);
  // Names reach the host in lower case, however the script spells them. Both later keys share f1
  // because a key press costs no frame.
  EXPECT_EQ(host.calls, (Calls{"f0 key escape", "f1 key space", "f1 key m"}));
}

// Screens left within one frame are freed when it ends: 100,000 `level`
// lines in a row once took 1.3 GB.
TEST(ScriptRunner, RefusesMoreThanAHundredScreenChangesWithoutAFrame) {
  auto levels = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "level 1\n";
    return text;
  };
  struct Case {
    std::string text;
    bool runnable;
  };
  // The count starts again once a frame passes. `frames 1` and `tap` both do that, so 60 + 60 is
  // fine, while `wait 0` passes no frame and leaves 120 in a row. Exactly 100 is still allowed.
  const Case cases[] = {
      {levels(100), true},
      {levels(101), false},
      {levels(60) + "frames 1\n" + levels(60), true},
      {levels(60) + "wait 0\n" + levels(60), false},
      {levels(60) + "tap 1 1\n" + levels(60), true},
  };
  for (const Case& c : cases) {
    auto parsed = shell::parseScript(c.text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::string why = ScriptRunner::checkRunnable({{"s", parsed.commands}}, false);
    // An empty string means the script can run; otherwise it holds the reason.
    EXPECT_EQ(why.empty(), c.runnable) << why;
    if (!c.runnable) {
      EXPECT_NE(why.find("more than 100 screen changes without a frame"), std::string::npos);
    }
  }
}

}  // namespace
