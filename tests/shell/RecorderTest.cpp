// A recorded session must replay frame for frame.
#include "FakeHost.h"
#include "Recorder.h"
#include "TouchFeed.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::TouchPhase;
using shell::Recorder;
using shelltest::FakeHost;

// In a session, everything of a frame happens before its touch is handed to
// the engine, so a frame's touch is always its last event.
struct Event {
  int frame;
  const char* command;  // nullptr for a touch
  TouchPhase phase;
  engine::Vec2 at;
};

// Puts one event through a fresh FakeHost and returns the line it logs, so expected and replayed
// events are worded by the same code and can be compared as strings. The frame is set first
// because it is part of the line, as in "f0 seed 42".
std::string describe(const Event& e) {
  FakeHost h;
  h.frame = e.frame;
  if (e.command)
    h.log(e.command);
  else
    h.touch(e.phase, e.at);
  return h.calls[0];
}

TEST(Recorder, ReplaysTheSameEventsOnTheSameFrames) {
  // The sessions cover no events at all, touches on neighbouring frames, a long gap (6 to 30),
  // commands sharing a frame with a touch, commands after the last touch, and several events on
  // frame 0. Coordinates are multiples of a quarter, which two decimals hold exactly, so rounding
  // cannot blur the comparison.
  const std::vector<std::vector<Event>> sessions = {
      {},
      {{0, nullptr, TouchPhase::Began, {10, 20}}, {1, nullptr, TouchPhase::Ended, {10, 20}}},
      {{5, nullptr, TouchPhase::Began, {476.5f, 252.5f}},
       {6, nullptr, TouchPhase::Moved, {480.25f, 250}},
       {30, nullptr, TouchPhase::Ended, {481, 249.75f}}},
      {{3, "background", {}, {}},
       {3, nullptr, TouchPhase::Began, {1, 1}},
       {4, "foreground", {}, {}},
       {4, nullptr, TouchPhase::Ended, {1, 1}},
       {5, "level 7", {}, {}},
       {9, "seed 3", {}, {}}},
      {{0, "level 1", {}, {}}, {0, "seed 12", {}, {}}, {0, nullptr, TouchPhase::Began, {0, 640}}},
  };
  for (const auto& session : sessions) {
    std::ostringstream text;
    // Seed 42, progress 16 and mute on. Only the seed shows up among the host's calls; progress
    // and mute are read back through startingState at the end.
    Recorder recorder(text, 42, 16, true);
    std::vector<std::string> expected = {"f0 seed 42"};
    for (const Event& e : session) {
      if (e.command)
        recorder.command(std::uint64_t(e.frame), e.command);
      else
        recorder.touch(std::uint64_t(e.frame), e.phase, e.at);
      expected.push_back(describe(e));
    }
    // The session runs 17 frames past its last event, so one ending on frame 30 lasts 47. finish()
    // has to record that quiet tail, or the replay would stop at the last event.
    const int total = session.empty() ? 17 : session.back().frame + 17;
    recorder.finish(std::uint64_t(total));
    SCOPED_TRACE(text.str());

    auto parsed = shell::parseScript(text.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    FakeHost host;
    shell::ScriptRunner runner(host, {{"rec", parsed.commands}});
    EXPECT_EQ(shelltest::runScript(runner, host), shell::ScriptRunner::Step::Finished);
    // Whole lists are compared, so a missing, extra, reordered or shifted event fails.
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.frame, total);  // the replay lasts as long as the session
    // The starting state is taken from the parsed commands themselves, not from the host that has
    // just run them.
    const shell::StartingState state =
        shell::ScriptRunner::startingState({{"rec", parsed.commands}});
    EXPECT_EQ(state.progress, 16);
    EXPECT_EQ(state.mute, true);
  }
}

// A recording names the stored state it started from, so that it replays
// the same on another player's profile; a script without it (the older
// recordings, every solution) leaves the state alone.
TEST(Recorder, TheStartingStateIsReadOnlyFromTheTopOfTheFirstScript) {
  // One text per script part, in playing order. An empty optional means that the scripts say
  // nothing about that setting, which differs from naming 0 or off.
  struct Case {
    std::vector<std::string> texts;
    std::optional<int> progress;
    std::optional<bool> mute;
    const char* refused;  // part of checkRunnable's complaint, "" when runnable
  };
  const Case cases[] = {
      {{"seed 1\nprogress 16\nmute off\nframes 3\n"}, 16, false, ""},
      {{"progress -4\nmute on\n"}, -4, true, ""},
      {{"seed 1\nframes 3\n"}, std::nullopt, std::nullopt, ""},
      {{"frames 1\nprogress 3\n"},
       std::nullopt,
       std::nullopt,
       "test:2: progress: only at the start"},
      {{"seed 1\n", "mute on\n"}, std::nullopt, std::nullopt, "test:1: mute: only at the start"},
  };
  for (const Case& c : cases) {
    std::vector<shell::ScriptPart> parts;
    for (const std::string& text : c.texts) {
      auto parsed = shell::parseScript(text);
      ASSERT_TRUE(parsed.ok()) << parsed.error;
      // Each part is named "test", which is where the "test:2:" in front of the complaints comes
      // from.
      parts.push_back({"test", parsed.commands});
    }
    const std::string why = shell::ScriptRunner::checkRunnable(parts, false);
    SCOPED_TRACE(c.texts.front());
    if (*c.refused) {
      EXPECT_NE(why.find(c.refused), std::string::npos) << why;
      // A refused script is not asked for its starting state, so the empty optionals in those rows
      // are never compared.
      continue;
    }
    EXPECT_EQ(why, "");
    const shell::StartingState state = shell::ScriptRunner::startingState(parts);
    EXPECT_EQ(state.progress, c.progress);
    EXPECT_EQ(state.mute, c.mute);
  }
}

TEST(Recorder, AClassicSessionSaysSoFirst) {
  for (bool classic : {false, true}) {
    std::ostringstream text;
    // Here the stored state is progress 3 with mute off; the last argument alone differs between
    // the two rounds.
    Recorder recorder(text, 7, 3, false, classic);
    recorder.touch(3, TouchPhase::Began, {1, 2});
    recorder.finish(5);
    auto parsed = shell::parseScript(text.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the whole text. Comparing with `classic` also makes sure that an ordinary session
    // does not open that way.
    EXPECT_EQ(text.str().rfind("classic\nseed 7\n", 0) == 0, classic) << text.str();
    const std::vector<shell::ScriptPart> parts = {{"rec", parsed.commands}};
    EXPECT_EQ(parts.front().classic(), classic);
    // The stored state after it still counts as the script's opening.
    EXPECT_EQ(shell::ScriptRunner::checkRunnable(parts, false), "");
    EXPECT_EQ(shell::ScriptRunner::startingState(parts).progress, 3);
  }
}

// A recorded coordinate is rounded to what the script text can hold. The rounding must be stable
// when repeated and agree to the last bit with what the parser reads back, or a replayed touch
// could land beside the original.
TEST(Recorder, CoordinatesSurviveTheTripThroughText) {
  // Awkward values on purpose: below and at half a hundredth, a third that has no finite decimal
  // form, negatives, and numbers with more decimals than the text keeps.
  const float values[] = {0,         0.004f,   0.005f,   1.0f / 3,  476.5f,
                          252.4999f, -12.345f, 959.999f, 1234.5678f};
  for (float v : values) {
    SCOPED_TRACE(v);
    float once = shell::scriptPrecision(v);
    EXPECT_EQ(shell::scriptPrecision(once), once);
    auto parsed = shell::parseScript("down " + shell::formatCoord(v) + " 0");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.commands[0].from.x, once);  // bit for bit
  }
  // A tiny negative rounds to zero and must lose its sign as well, not come out as "-0.00".
  EXPECT_EQ(shell::formatCoord(-0.001f), "0.00");
}

// Consecutive moves of one finger collapse into the latest, so seven pushes give six touches.
// Moves merge only with the entry right before them: finger 2 keeps (3, 3) and (4.126, 4) apart,
// and a move after the end stays a touch of its own.
TEST(TouchFeed, HandsOutOneTouchPerFrameAndMergesMoves) {
  shell::TouchFeed feed;
  feed.push(0, TouchPhase::Began, {1, 1});
  feed.push(0, TouchPhase::Moved, {2, 2});
  feed.push(0, TouchPhase::Moved, {3, 3});
  feed.push(2, TouchPhase::Moved, {9, 9});  // another finger: not merged
  feed.push(0, TouchPhase::Moved, {4.126f, 4});
  feed.push(0, TouchPhase::Ended, {5, 5});
  feed.push(0, TouchPhase::Moved, {6, 6});  // after the end: kept in order
  struct Want {
    int id;
    TouchPhase phase;
    engine::Vec2 at;
  };
  const Want want[] = {{0, TouchPhase::Began, {1, 1}}, {0, TouchPhase::Moved, {3, 3}},
                       {2, TouchPhase::Moved, {9, 9}}, {0, TouchPhase::Moved, {4.13f, 4}},
                       {0, TouchPhase::Ended, {5, 5}}, {0, TouchPhase::Moved, {6, 6}}};
  for (const Want& w : want) {
    auto t = feed.release();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, w.id);
    EXPECT_EQ(t->phase, w.phase);
    // Touches leave the feed already rounded to script precision, 4.126 as 4.13, so what is played
    // equals what a recording can hold. Only x is rounded here because each y is a whole number.
    EXPECT_EQ(t->design, (engine::Vec2(shell::scriptPrecision(w.at.x), w.at.y)));
  }
  EXPECT_FALSE(feed.release());
}

// 1000 clicks in a fifth of a second used to play out one a frame for half
// a minute, on whatever screen had come by then.
TEST(TouchFeed, ABurstOfClicksKeepsOnlyTheLatestFewAndEveryPressGetsItsRelease) {
  shell::TouchFeed feed;
  feed.push(0, TouchPhase::Began, {1, 1});
  // Finger 0's press leaves the queue before the burst, so its release, pushed last, has no
  // partner waiting there and must still come out.
  ASSERT_EQ(feed.release()->phase, TouchPhase::Began);  // handed on: held
  for (int i = 0; i < 1000; ++i) {
    feed.push(1, TouchPhase::Began, {float(i), 0});
    feed.push(1, TouchPhase::Moved, {float(i), 1});
    feed.push(1, TouchPhase::Ended, {float(i), 2});
    // Checked after each click, not just at the end, so the queue cannot swell while the burst
    // goes on; one entry above the limit is tolerated.
    EXPECT_LE(feed.pending(), shell::TouchFeed::kMaxPending + 1);
  }
  feed.push(0, TouchPhase::Ended, {1, 1});
  std::vector<std::pair<TouchPhase, float>> got;
  bool releasedHeld = false;
  // Presses of finger 1 still without a release. Going below zero would mean a release whose press
  // had been dropped.
  int open = 0;
  while (auto t = feed.release()) {
    if (t->id == 0) {
      releasedHeld = t->phase == TouchPhase::Ended;
      // Finger 0 is left out of `open` and `got`, as its press was taken before counting began.
      continue;
    }
    if (t->phase == TouchPhase::Began) ++open;
    if (t->phase == TouchPhase::Ended) --open;
    EXPECT_GE(open, 0);
    got.emplace_back(t->phase, t->design.x);
  }
  EXPECT_TRUE(releasedHeld) << "the press handed on before the burst is released";
  EXPECT_EQ(open, 0) << "every press kept has its release";
  ASSERT_FALSE(got.empty());
  // The last of the 1000 clicks has i = 999, and its release is the last event kept for finger 1.
  EXPECT_EQ(got.back(), std::make_pair(TouchPhase::Ended, 999.0f)) << "the latest click stays";
  EXPECT_LE(got.size(), shell::TouchFeed::kMaxPending);
}

}  // namespace
