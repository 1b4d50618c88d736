// The command line.
#include "Options.h"

#include <gtest/gtest.h>

namespace {

using shell::Options;
using shell::parseOptions;
using Args = std::vector<std::string>;

TEST(Options, DefaultsWithoutFlags) {
  auto p = parseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.frameWidth, 960);
  EXPECT_EQ(p.options.frameHeight, 640);
  EXPECT_EQ(p.options.seed, 1u);
  EXPECT_FALSE(p.options.headless);
  EXPECT_TRUE(p.options.solveLevels.empty());
}

TEST(Options, ReadsEveryFlag) {
  auto p = parseOptions({"--frame", "1920x1080", "--fullscreen", "--res", "/r", "--settings=/s.ini",
                         "--seed", "4294967295", "--mute", "--no-render", "-v", "--script", "-",
                         "--log-events", "--record", "out.txt"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_EQ(o.frameWidth, 1920);
  EXPECT_EQ(o.frameHeight, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.resDir, "/r");
  EXPECT_EQ(o.settingsFile, "/s.ini");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.noRender);
  EXPECT_TRUE(o.headless);  // no drawing means no window either
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.scriptFile, "-");
  EXPECT_TRUE(o.logEvents);
  EXPECT_EQ(o.recordFile, "out.txt");
}

TEST(Options, SolveTakesALevelOrAll) {
  EXPECT_EQ(parseOptions({"--solve", "7"}).options.solveLevels, std::vector<int>{7});
  auto all = parseOptions({"--solve", "all"}).options.solveLevels;
  ASSERT_EQ(all.size(), 20u);
  EXPECT_EQ(all.front(), 1);
  EXPECT_EQ(all.back(), 20);
}

TEST(Options, RejectsBadCommandLines) {
  struct Case {
    Args args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option"},
      {{"level1"}, "unknown option"},
      {{"--frame"}, "--frame needs a value"},
      {{"--frame", "960"}, "WIDTHxHEIGHT"},
      {{"--frame", "0x640"}, "WIDTHxHEIGHT"},
      {{"--frame", "960x-1"}, "WIDTHxHEIGHT"},
      {{"--frame", "axb"}, "WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--solve", "0"}, "--solve"},
      {{"--solve", "21"}, "--solve"},
      {{"--solve", "some"}, "--solve"},
      {{"--script"}, "--script needs a value"},
      {{"--script="}, "--script needs a value"},
      {{"--record", "--headless"}, "--record needs a value"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--script", "a.txt", "--solve", "1"}, "cannot be combined"},
      {{"--monkey", "0"}, "--monkey wants"},
      {{"--monkey", "-1"}, "--monkey wants"},
      {{"--monkey", "nan"}, "--monkey wants"},
      {{"--monkey", "86401"}, "--monkey wants"},
      {{"--monkey", "5s"}, "--monkey wants"},
      {{"--monkey", "5", "--monkey-level", "-1"}, "--monkey-level wants"},
      {{"--monkey", "5", "--monkey-level", "22"}, "--monkey-level wants"},
      {{"--monkey-level", "3"}, "only goes with --monkey"},
      {{"--monkey", "5", "--solve", "1"}, "cannot be combined"},
      {{"--memory-stats"}, "--memory-stats needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    auto p = parseOptions(c.args);
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(Options, MonkeyTakesSecondsAndAScreen) {
  auto p = parseOptions({"--monkey", "90.5", "--monkey-level", "21", "--memory-stats", "m.txt"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.monkeySeconds, 90.5);
  EXPECT_EQ(p.options.monkeyLevel, 21);
  EXPECT_EQ(p.options.memoryStatsFile, "m.txt");
  EXPECT_EQ(parseOptions({"--monkey", "1"}).options.monkeyLevel, -1) << "every screen";
}

TEST(Options, HelpListsEveryFlag) {
  std::string help = shell::helpText();
  for (const char* flag :
       {"--help", "--frame", "--fullscreen", "--res", "--settings", "--seed", "--mute",
        "--headless", "--no-render", "-v", "--script", "--log-events", "--record", "--solve"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  EXPECT_TRUE(parseOptions({"-h"}).options.help);
}

}  // namespace
