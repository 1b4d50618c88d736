// The command line.
#include "Options.h"

#include <gtest/gtest.h>

namespace {

using shell::checkAgainstGame;
using shell::Options;
using shell::ParsedOptions;
using shell::parseOptions;
using Args = std::vector<std::string>;

// No arguments at all is a valid command line: parseOptions reports success through an empty error
// string and leaves each field at the default checked below.
TEST(Options, DefaultsWithoutFlags) {
  auto p = parseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.frameWidth, 960);
  EXPECT_EQ(p.options.frameHeight, 640);
  // The seed has a fixed default, so two runs without --seed begin from the same number.
  EXPECT_EQ(p.options.seed, 1u);
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.classic);
  EXPECT_TRUE(p.options.solveLevels.empty());
}

// One long command line covers the ways of writing an option together: a separate value (--res
// /r), a joined one (--settings=/s.ini), the short -v, and a lone "-", which counts as a value for
// --script although it begins with a dash. It also shows that --script and --record may be given
// together.
TEST(Options, ReadsEveryFlag) {
  auto p = parseOptions({"--frame", "1920x1080", "--fullscreen", "--res", "/r", "--settings=/s.ini",
                         "--seed", "4294967295", "--mute", "--no-render", "-v", "--script", "-",
                         "--log-events", "--record", "out.txt", "--classic"});
  ASSERT_EQ(p.error, "");
  const Options& o = p.options;
  EXPECT_EQ(o.frameWidth, 1920);
  EXPECT_EQ(o.frameHeight, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.resDir, "/r");
  EXPECT_EQ(o.settingsFile, "/s.ini");
  // The largest 32-bit seed, 2^32 - 1, must arrive unchanged; one more is refused in
  // RejectsBadCommandLines.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.noRender);
  EXPECT_TRUE(o.headless);  // no drawing means no window either
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.scriptFile, "-");
  EXPECT_TRUE(o.logEvents);
  EXPECT_EQ(o.recordFile, "out.txt");
  EXPECT_TRUE(o.classic);
}

// A level number goes straight into solveLevels, but "all" can only become a list once the number
// of screens is known, so checkAgainstGame fills `levels` for it.
TEST(Options, SolveTakesALevelOrAll) {
  EXPECT_EQ(parseOptions({"--solve", "7"}).options.solveLevels, std::vector<int>{7});
  Options all = parseOptions({"--solve", "all"}).options;
  EXPECT_TRUE(all.solving());
  // Every level the game has: level select, twenty levels and the ending.
  std::vector<int> levels;
  // 22 screens minus the level select (screen 0) and the ending (screen 21) leave levels 1 to 20.
  ASSERT_EQ(checkAgainstGame(all, 22, levels), "");
  // An assertion rather than an expectation, since front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(levels.size(), 20u);
  EXPECT_EQ(levels.front(), 1);
  EXPECT_EQ(levels.back(), 20);
}

TEST(Options, FastForwardGoesWithAScriptOrSolutions) {
  // The two rows put the flag before and after the option it depends on, so the check for a
  // companion has to wait until the whole line has been read.
  for (const Args& args :
       {Args{"--fast-forward", "--script", "a.txt"}, Args{"--solve", "1", "--fast-forward"}}) {
    auto p = parseOptions(args);
    ASSERT_EQ(p.error, "") << args.front();
    EXPECT_TRUE(p.options.fastForward);
  }
  EXPECT_FALSE(parseOptions({"--script", "a.txt"}).options.fastForward);
}

// The game's library says how many screens there are; what names a level or
// a screen is checked against that once it is loaded.
TEST(Options, LevelsAndScreensAreTheGames) {
  struct Case {
    std::vector<std::string> args;
    int screens;
    std::string error;
  };
  // The last level is screens - 2: with 22 screens 20 passes and 21 does not, while a 23rd screen
  // makes 21 a level. A monkey screen may also be the level select or the ending, so its range is
  // 0 to screens - 1 and 21 passes with 22 screens. "all" is no error even with one screen, where
  // no level fits.
  const Case cases[] = {
      {{"--solve", "20"}, 22, ""},
      {{"--solve", "21"}, 22, "--solve wants a level 1..20 or 'all', not '21'"},
      {{"--solve", "21"}, 23, ""},
      {{"--solve", "all"}, 1, ""},
      {{"--monkey", "5", "--monkey-level", "21"}, 22, ""},
      {{"--monkey", "5", "--monkey-level", "22"},
       22,
       "--monkey-level wants a screen 0..21, not '22'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + " of " + std::to_string(c.screens));
    ParsedOptions p = parseOptions(c.args);
    // Parsing must succeed even for a level that does not exist, because the parser does not know
    // the screen count; the complaint has to come from checkAgainstGame.
    ASSERT_EQ(p.error, "");
    std::vector<int> levels;
    EXPECT_EQ(checkAgainstGame(p.options, c.screens, levels), c.error);
  }
}

TEST(Options, RejectsBadCommandLines) {
  struct Case {
    Args args;
    const char* mentions;
  };
  // Where an option has several conditions, a row meets the others and breaks one: --trials 3
  // --no-render lacks something to play, --trials 3 --solve 1 lacks headless. Limits are tried
  // just past their edge: 8193 for a frame side of at most 8192, 86401 seconds for a day of 86400.
  // "--record --headless" shows that a following flag is not swallowed as the missing value, and
  // "--script=" that an empty value counts as none.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--jitter", "-1", "--solve", "1"}, "--jitter wants a seed"},
      {{"--jitter", "2", "--no-render"}, "--jitter only goes with --script or --solve"},
      {{"--fast-forward"}, "--fast-forward only goes with --script or --solve"},
      {{"--trials", "0", "--no-render", "--solve", "1"}, "--trials wants a number"},
      {{"--trials", "3", "--no-render"}, "--trials only goes with --script or --solve"},
      {{"--trials", "3", "--solve", "1"}, "--trials plays headless"},
      {{"--trials", "3", "--no-render", "--script", "-"}, "cannot read its script from stdin"},
      {{"-x"}, "unknown option"},
      {{"level1"}, "unknown option"},
      {{"--frame"}, "--frame needs a value"},
      {{"--frame", "960"}, "WIDTHxHEIGHT"},
      {{"--frame", "0x640"}, "WIDTHxHEIGHT"},
      {{"--frame", "960x-1"}, "WIDTHxHEIGHT"},
      {{"--frame", "axb"}, "WIDTHxHEIGHT"},
      {{"--frame", "8193x640"}, "up to 8192x8192"},
      {{"--frame", "960x16384"}, "up to 8192x8192"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--solve", "0"}, "--solve"},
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
      {{"--monkey-level", "3"}, "only goes with --monkey"},
      {{"--monkey", "5", "--solve", "1"}, "cannot be combined"},
      {{"--memory-stats"}, "--memory-stats needs a value"},
      {{"--renderer", "opengl"}, "--renderer wants auto, gpu or software"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    auto p = parseOptions(c.args);
    // A command line accepted by mistake fails here too: its error is empty, and no fragment can
    // be found in an empty string.
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

TEST(Options, MonkeyTakesSecondsAndAScreen) {
  // Screen 21 is taken without knowing the game; only checkAgainstGame can tell whether it exists.
  auto p = parseOptions({"--monkey", "90.5", "--monkey-level", "21", "--memory-stats", "m.txt"});
  ASSERT_EQ(p.error, "");
  // 90.5 has an exact binary form, so comparing doubles for equality holds.
  EXPECT_EQ(p.options.monkeySeconds, 90.5);
  EXPECT_EQ(p.options.monkeyLevel, 21);
  EXPECT_EQ(p.options.memoryStatsFile, "m.txt");
  // -1 stands for no chosen screen because 0 is a real one, the level select. It cannot be typed:
  // "--monkey-level -1" is refused.
  EXPECT_EQ(parseOptions({"--monkey", "1"}).options.monkeyLevel, -1) << "every screen";
}

TEST(Options, RendererAndDrawingChoices) {
  EXPECT_EQ(parseOptions({}).options.renderer, "auto");
  EXPECT_FALSE(parseOptions({}).options.drawEveryFrame);
  // These are the three accepted names, stored as written; any change here goes with the refusal
  // text for "opengl" above.
  for (const char* choice : {"auto", "gpu", "software"})
    EXPECT_EQ(parseOptions({"--renderer", choice}).options.renderer, choice);
  EXPECT_TRUE(parseOptions({"--headless", "--draw-every-frame"}).options.drawEveryFrame);
  EXPECT_FALSE(parseOptions({}).options.drawNewPictures);
  EXPECT_TRUE(parseOptions({"--headless", "--draw-new-pictures"}).options.drawNewPictures);
}

TEST(Options, HelpListsEveryFlag) {
  std::string help = shell::helpText();
  // Flags are looked for as plain substrings of the help text, so each has to be spelled there
  // just as on the command line.
  for (const char* flag :
       {"--help", "--frame", "--fullscreen", "--res", "--settings", "--seed", "--mute",
        "--headless", "--no-render", "-v", "--script", "--log-events", "--record", "--solve",
        "--renderer", "--draw-every-frame", "--draw-new-pictures"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  EXPECT_TRUE(parseOptions({"-h"}).options.help);
}

}  // namespace
