// Replays with a person's imprecision: same inputs, a little off, never out of
// order, and the same for the same seed.
#include "FakeHost.h"
#include "Jitter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using shell::Command;
using shell::inputCount;
using shell::jitterCommands;
using shell::ScriptRunner;
using shell::shiftInput;
using shelltest::FakeHost;
using Op = Command::Op;

const char* kScript =
    "level 4\n"
    "wait 0.6\n"
    "tap 100 200\n"
    "wait 1\n"
    "tap @hero\n"
    "frames 8\n"
    "drag 10 20 300 400 0.5\n"
    "wait 2\n"
    "until win 30\n"
    "down 5 5\n"
    "move 6 6\n"
    "up 7 7\n";

std::vector<Command> parsed(const char* text) {
  auto p = shell::parseScript(text);
  EXPECT_TRUE(p.ok()) << p.error;
  return p.commands;
}

// The frame each input starts on, replayed with every @ target at (0, 0).
std::vector<int> inputFrames(const std::vector<Command>& commands, int outcomeFrame = 1000) {
  FakeHost host;
  host.places = {{"hero#0", {0, 0}}};
  ScriptRunner runner(host, {{"s", commands}});
  shelltest::runScript(runner, host, 100000, {{outcomeFrame, "outcome win 4"}});
  std::vector<int> starts;
  for (const std::string& call : host.calls) {
    const auto space = call.find(' ');
    const std::string word = call.substr(space + 1, call.find(' ', space + 1) - space - 1);
    if (word == "down" || word == "move" || word == "up")
      starts.push_back(std::stoi(call.substr(1)));
  }
  return starts;
}

TEST(Jitter, TheSameSeedGivesTheSameReplay) {
  const auto commands = parsed(kScript);
  const auto a = jitterCommands(commands, 7);
  const auto b = jitterCommands(commands, 7);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].op, b[i].op);
    EXPECT_EQ(a[i].number, b[i].number);
    EXPECT_EQ(a[i].from, b[i].from);
    EXPECT_EQ(a[i].to, b[i].to);
    EXPECT_EQ(a[i].aimOffset, b[i].aimOffset);
  }
  EXPECT_NE(inputFrames(jitterCommands(commands, 8)), inputFrames(a));
}

TEST(Jitter, NoSpreadChangesNothing) {
  const auto commands = parsed(kScript);
  EXPECT_EQ(inputFrames(jitterCommands(commands, 3, {0, 0})), inputFrames(commands));
}

TEST(Jitter, KeepsInputsInOrderAndInsideTheirStretch) {
  const auto commands = parsed(kScript);
  const auto plain = inputFrames(commands);
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE(seed);
    const auto jittered = jitterCommands(commands, seed, {12, 5});
    const auto frames = inputFrames(jittered);
    // Every touch of every input is still there, one a frame, in order.
    ASSERT_EQ(frames.size(), plain.size());
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]);
    // Nothing moves before the level starts, and the inputs after `until`
    // still wait for it.
    EXPECT_GE(frames.front(), 0);
    EXPECT_GE(frames[frames.size() - 3], 1000);
    // The same commands in the same order, @ targets kept.
    std::vector<Op> ops, jitteredOps;
    for (const Command& c : commands)
      if (c.op != Op::Wait && c.op != Op::Frames) ops.push_back(c.op);
    for (const Command& c : jittered)
      if (c.op != Op::Wait && c.op != Op::Frames) jitteredOps.push_back(c.op);
    EXPECT_EQ(ops, jitteredOps);
  }
}

// Over many seeds the shifts have the spread asked for, centred on nothing.
TEST(Jitter, ShiftsHaveTheSpreadAskedFor) {
  const auto commands = parsed("level 1\nwait 2\ntap 480 320\nwait 2\n");
  const int plainFrame = inputFrames(commands).front();
  double sumT = 0, sumT2 = 0, sumX = 0, sumX2 = 0;
  constexpr int kSeeds = 2000;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    const auto jittered = jitterCommands(commands, seed);
    const double dt = inputFrames(jittered).front() - plainFrame;
    double dx = 0;
    for (const Command& c : jittered)
      if (c.op == Op::Tap) dx = c.from.x - 480.0;
    sumT += dt;
    sumT2 += dt * dt;
    sumX += dx;
    sumX2 += dx * dx;
  }
  EXPECT_NEAR(sumT / kSeeds, 0, 0.3);
  EXPECT_NEAR(std::sqrt(sumT2 / kSeeds), 4, 0.3);
  EXPECT_NEAR(sumX / kSeeds, 0, 0.4);
  EXPECT_NEAR(std::sqrt(sumX2 / kSeeds), 5, 0.3);
  // A target keeps its name and gets the point shift as an offset.
  const auto aimed = jitterCommands(parsed("level 1\nwait 1\ntap @hero\n"), 1);
  for (const Command& c : aimed)
    if (c.op == Op::Tap) {
      EXPECT_EQ(c.target, "hero");
      EXPECT_EQ(c.from, engine::Vec2());
      EXPECT_NE(c.aimOffset, engine::Vec2());
    }
}

// --shift moves the one touch asked for by exactly that much and no other;
// the rest stay put unless it runs into them, and none crosses the start of
// its stretch or the `until` before it.
TEST(Jitter, ShiftMovesOnlyTheChosenInput) {
  const auto commands = parsed(
      "level 4\n"
      "wait 1\n"
      "tap 100 100\n"
      "frames 10\n"
      "tap 200 200\n"
      "wait 1\n"
      "tap @hero\n"
      "until win 30\n"
      "tap 300 300\n");
  ASSERT_EQ(inputCount(commands), 4);
  // Each tap is a down then an up: the downs are where the taps start.
  auto starts = [](const std::vector<Command>& c) {
    std::vector<int> downs;
    const auto frames = inputFrames(c, 500);
    for (std::size_t i = 0; i < frames.size(); i += 2) downs.push_back(frames[i]);
    return downs;
  };
  const auto plain = starts(commands);
  ASSERT_EQ(plain.size(), 4u);
  const int a = plain[0], b = plain[1], c = plain[2], d = plain[3];
  ASSERT_EQ(b, a + 12);
  struct Case {
    int input;
    std::int64_t frames;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {2, 0, {a, b, c, d}},
      {1, 5, {a + 5, b, c, d}},
      {1, -20, {a - 20, b, c, d}},
      {3, 40, {a, b, c + 40, d}},
      // Late enough to run into the next tap: it is pushed along, just after.
      {1, 20, {a + 20, a + 22, c, d}},
      // Early stops just after the tap before it...
      {2, -30, {a, a + 2, c, d}},
      // ...or at the start of the level,
      {1, -1000, {a - 60, b, c, d}},
      // ...or where the `until` let the script go on.
      {4, -50, {a, b, c, d}},
      // Past the last touch nothing moves.
      {5, 10, {a, b, c, d}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "input " << k.input << " by " << k.frames);
    const auto shifted = shiftInput(commands, k.input, k.frames);
    EXPECT_EQ(starts(shifted), k.expected);
    // Points and targets are kept as written.
    std::vector<Command> before, after;
    for (const Command& x : commands)
      if (shell::isInput(x.op)) before.push_back(x);
    for (const Command& x : shifted)
      if (shell::isInput(x.op)) after.push_back(x);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].from, before[i].from);
      EXPECT_EQ(after[i].target, before[i].target);
      EXPECT_EQ(after[i].aimOffset, engine::Vec2());
    }
  }
}

}  // namespace
