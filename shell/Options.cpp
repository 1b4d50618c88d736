/*
 * Turns the command line into Options through one table of flags, which also supplies the option
 * list of the help text. parseOptions splits each argument, finds its row and lets the row's apply
 * function check and store the value, then tests which options go together. Limits that depend on
 * the game's number of screens are left to checkAgainstGame, which needs that count passed in.
 * Errors travel as strings, and an empty one means success.
 */
#include "Options.h"

#include "ParseNumber.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>

namespace shell {

namespace {

#ifdef __EMSCRIPTEN__
// The page plays every session on its own canvas, each trial in turn.
constexpr bool kTrialsNeedHeadless = false;
#else
// Elsewhere parseOptions refuses --trials unless --headless or --no-render is given too.
constexpr bool kTrialsNeedHeadless = true;
#endif

// The whole string must be one decimal number: "12x" stops at the x and fails, as do "", " 5",
// "+5" and a number too large for long long. A leading minus is accepted, so callers check the
// range themselves. After a failure out may still have been written, as with 12 here.
bool toInt(const std::string& s, long long& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// One row of the option table. A null argument makes the row a switch: parseOptions then refuses
// "--name=value" and calls apply with an empty string. With an argument, apply is called only with
// a non-empty value.
struct Flag {
  const char* name;
  const char* alias;     // short form or nullptr
  const char* argument;  // nullptr for switches
  const char* help;
  // Applies the flag; returns an error message or "".
  std::function<std::string(Options&, const std::string&)> apply;
};

// For "1920x1080" the x is at index 4, giving 1920 and 1080. Only the first x splits, so "1x2x3"
// fails because "2x3" is no number. Both sides are range-checked as long long before they are
// narrowed to int.
std::string parseFrame(Options& o, const std::string& v) {
  auto x = v.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 1 ||
      h < 1 || w > 8192 || h > 8192)
    return "--frame wants WIDTHxHEIGHT in pixels up to 8192x8192 (for example 1920x1080), not '" +
           v + "'";
  o.frameWidth = int(w);
  o.frameHeight = int(h);
  return {};
}

// The message for a level the game does not have; it needs the level count, so checkAgainstGame
// uses it and parseSolve has its own wording.
std::string solveWants(int levels, const std::string& v) {
  return "--solve wants a level 1.." + std::to_string(levels) + " or 'all', not '" + v + "'";
}

// How many levels there are is the game's to say: a number is only checked to
// be a level number here, and against the game in checkAgainstGame.
std::string parseSolve(Options& o, const std::string& v) {
  // A repeated --solve replaces the earlier one: "3" then "all" leaves an empty list with solveAll
  // set, and "all" then "3" leaves just level 3.
  o.solveLevels.clear();
  o.solveAll = v == "all";
  if (o.solveAll) return {};
  long long n = 0;
  if (!toInt(v, n) || n < 1 || n > std::numeric_limits<int>::max())
    return "--solve wants a level number or 'all', not '" + v + "'";
  o.solveLevels.push_back(int(n));
  return {};
}

// The test reads !(seconds > 0) so that NaN, which fails every comparison, is refused as well. As
// 0 is refused too, parseOptions can take monkeySeconds > 0 to mean that the option was given.
std::string parseMonkey(Options& o, const std::string& v) {
  double seconds = 0;
  // A day of game time is far more than any run needs; it keeps frame counts small.
  if (!parseNumber(v, seconds) || !(seconds > 0) || seconds > 86400)
    return "--monkey wants a number of seconds above 0 and up to 86400, not '" + v + "'";
  o.monkeySeconds = seconds;
  return {};
}

// INPUT:FRAMES, the touch counted from 1 in script order and a shift of at
// most an hour of frames either way.
std::string parseShift(Options& o, const std::string& v) {
  // "3:-12" splits at index 1 into touch 3 and 12 frames earlier. The frame limit is 3600 seconds
  // at 60 frames each, 216000.
  const auto colon = v.find(':');
  long long input = 0, frames = 0;
  if (colon == std::string::npos || !toInt(v.substr(0, colon), input) || input < 1 ||
      input > std::numeric_limits<int>::max() || !toInt(v.substr(colon + 1), frames) ||
      frames < -216000 || frames > 216000)
    return "--shift wants INPUT:FRAMES (a touch from 1, frames -216000..216000), not '" + v + "'";
  o.shiftInput = int(input);
  o.shiftFrames = int(frames);
  return {};
}

// The table is built on the first call and lives until exit, so parseOptions can keep a pointer to
// a row. Rows appear in the help in this order. The short lambdas use the comma operator to store
// the option and then return an empty string, which reports success.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--help", "-h", nullptr, "show this help and exit",
       [](Options& o, const std::string&) { return o.help = true, std::string(); }},
      {"--version", nullptr, nullptr, "print the version and exit",
       [](Options& o, const std::string&) { return o.version = true, std::string(); }},
      {"--level-count", nullptr, nullptr, "print how many levels the game has and exit",
       [](Options& o, const std::string&) { return o.levelCount = true, std::string(); }},
      {"--frame", nullptr, "WxH", "frame size in pixels (default 960x640)", parseFrame},
      {"--fullscreen", nullptr, nullptr, "start in fullscreen (toggle with F11 or Alt+Enter)",
       [](Options& o, const std::string&) { return o.fullscreen = true, std::string(); }},
      {"--res", nullptr, "DIR", "asset folder (default: res beside the executable)",
       [](Options& o, const std::string& v) { return o.resDir = v, std::string(); }},
      {"--settings", nullptr, "FILE",
       "stored progress file (default: the player's, in the user's data folder;"
       " --solve, --script, --monkey and --trials use a fresh one and never touch it)",
       [](Options& o, const std::string& v) { return o.settingsFile = v, std::string(); }},
      {"--seed", nullptr, "N", "seed of the random source (default 1)",
       [](Options& o, const std::string& v) {
         // Parsed as long long so that -1 or 4294967296 is refused here instead of wrapping around
         // in the cast to 32 bits.
         long long n = 0;
         if (!toInt(v, n) || n < 0 || n > 4294967295LL)
           return "--seed wants a number 0..4294967295, not '" + v + "'";
         o.seed = std::uint32_t(n);
         return std::string();
       }},
      {"--classic", nullptr, nullptr, "play the original design's exact numbers and rules",
       [](Options& o, const std::string&) { return o.classic = true, std::string(); }},
      {"--mute", nullptr, nullptr, "start muted this time (the M key mutes and is remembered)",
       [](Options& o, const std::string&) { return o.mute = true, std::string(); }},
      {"--headless", nullptr, nullptr, "no window and no sound; frames run as fast as possible",
       [](Options& o, const std::string&) { return o.headless = true, std::string(); }},
      {"--no-render", nullptr, nullptr, "headless without drawing anything (fastest)",
       [](Options& o, const std::string&) {
         // Setting headless as well lets --no-render alone satisfy the headless rule for --trials.
         o.headless = o.noRender = true;
         return std::string();
       }},
      {"--draw-every-frame", nullptr, nullptr,
       "headless: draw every frame, not only those a screenshot shows (for timing)",
       [](Options& o, const std::string&) { return o.drawEveryFrame = true, std::string(); }},
      {"--draw-new-pictures", nullptr, nullptr,
       "headless: draw each picture in the first frame that shows it (decodes every picture "
       "shown)",
       [](Options& o, const std::string&) { return o.drawNewPictures = true, std::string(); }},
      {"--fast-forward", nullptr, nullptr,
       "a window playing --script or --solve: next frame at once, not at real speed (for tests)",
       [](Options& o, const std::string&) { return o.fastForward = true, std::string(); }},
      {"--renderer", nullptr, "auto|gpu|software",
       "window renderer (auto: the GPU's unless it is a CPU rasteriser)",
       [](Options& o, const std::string& v) {
         if (v != "auto" && v != "gpu" && v != "software")
           return "--renderer wants auto, gpu or software, not '" + v + "'";
         o.renderer = v;
         return std::string();
       }},
      {"--verbose", "-v", nullptr, "print debug log lines",
       [](Options& o, const std::string&) { return o.verbose = true, std::string(); }},
      {"--script", nullptr, "FILE|-", "play a script from launch, then exit (- reads stdin)",
       [](Options& o, const std::string& v) { return o.scriptFile = v, std::string(); }},
      {"--log-events", nullptr, nullptr, "print game events to stdout as '<frame> <event>'",
       [](Options& o, const std::string&) { return o.logEvents = true, std::string(); }},
      {"--record", nullptr, "FILE", "write the session's touches as a script that replays it",
       [](Options& o, const std::string& v) { return o.recordFile = v, std::string(); }},
      {"--solve", nullptr, "N|all", "play the stored solution of level N, or of every level",
       parseSolve},
      {"--jitter", nullptr, "SEED",
       "replay the script as a person would: times and points a little off",
       [](Options& o, const std::string& v) {
         // Only the range is checked here. Whether there is a script to replay is tested after the
         // loop in parseOptions, since --script may come later on the line.
         long long n = 0;
         if (!toInt(v, n) || n < 0 || n > 4294967295LL)
           return "--jitter wants a seed 0..4294967295, not '" + v + "'";
         o.jitterSeed = std::uint32_t(n);
         return std::string();
       }},
      {"--trials", nullptr, "N",
       "headless: N replays, the Nth with --jitter SEED+N-1; one line each",
       [](Options& o, const std::string& v) {
         // The lower limit of 1 lets parseOptions read trials > 0 as the option having been given.
         long long n = 0;
         if (!toInt(v, n) || n < 1 || n > 1000000)
           return "--trials wants a number 1..1000000, not '" + v + "'";
         o.trials = int(n);
         return std::string();
       }},
      {"--batch", nullptr, "FILE",
       "headless: each line of FILE is one run's options, all played in this process",
       [](Options& o, const std::string& v) { return o.batchFile = v, std::string(); }},
      {"--shift", nullptr, "INPUT:FRAMES",
       "replay the script with only its INPUT-th touch moved by FRAMES frames", parseShift},
      {"--frame-stats", nullptr, "FILE", "write every frame's time to FILE, for profiling",
       [](Options& o, const std::string& v) { return o.frameStatsFile = v, std::string(); }},
      {"--reset-progress", nullptr, nullptr, "ask, then lock every level but the first, and exit",
       [](Options& o, const std::string&) { return o.resetProgress = true, std::string(); }},
      {"--yes", "-y", nullptr, "with --reset-progress: do not ask",
       [](Options& o, const std::string&) { return o.yes = true, std::string(); }},
      {"--monkey", nullptr, "SECONDS", "random play on every screen, checked every frame",
       parseMonkey},
      {"--monkey-level", nullptr, "N",
       "with --monkey: keep to screen N (0 level select, then the levels, the ending last)",
       [](Options& o, const std::string& v) {
         // 0 is a valid screen here, unlike in --solve. The upper limit is the int range for now,
         // and checkAgainstGame compares the number with the game's screens.
         long long n = 0;
         if (!toInt(v, n) || n < 0 || n > std::numeric_limits<int>::max())
           return "--monkey-level wants a screen number, not '" + v + "'";
         o.monkeyLevel = int(n);
         return std::string();
       }},
      {"--memory-stats", nullptr, "FILE", "write memory use every game minute to FILE",
       [](Options& o, const std::string& v) { return o.memoryStatsFile = v, std::string(); }},
  };
  return table;
}

}  // namespace

// Fills solveLevels with the levels to play and returns an error or "". The list is written before
// the checks, so it is meaningful only when the result is empty.
std::string checkAgainstGame(const Options& o, int screenCount, std::vector<int>& solveLevels) {
  // The first and last screens are no levels: 22 screens give levels 1 to 20. A count below 2
  // gives none, not a negative number.
  const int levels = std::max(0, screenCount - 2);
  solveLevels = o.solveLevels;
  if (o.solveAll) {
    solveLevels.clear();
    for (int n = 1; n <= levels; ++n) solveLevels.push_back(n);
  }
  // Only the upper end needs a test, since parseSolve has refused numbers below 1. A list made
  // from "all" always passes.
  for (int n : solveLevels)
    if (n > levels) return solveWants(levels, std::to_string(n));
  // This counts screens, not levels: with 22 screens 21 is the ending and passes, while 22 is
  // refused.
  if (o.monkeyLevel >= screenCount)
    return "--monkey-level wants a screen 0.." + std::to_string(screenCount - 1) + ", not '" +
           std::to_string(o.monkeyLevel) + "'";
  return {};
}

std::string helpText() {
  std::string out =
      "usage: rookwarden [options]\n"
      "A spy walks, flies and shoots through twenty physics puzzles.\n\noptions:\n";
  for (const Flag& f : flags()) {
    std::string left = "  ";
    if (f.alias) left += std::string(f.alias) + ", ";
    left += f.name;
    if (f.argument) left += std::string(" ") + f.argument;
    // Short entries are padded so that the help column lines up: "  --mute" has 8 characters and
    // gets 16 spaces. The length test matters because resize would cut a longer entry, such as the
    // 30 characters of --renderer with its argument.
    if (left.size() < 24) left.resize(24, ' ');
    out += left + " " + f.help + "\n";
  }
  // The option list follows the table by itself, but the sections from here on are fixed text and
  // have to be kept in step by hand.
  out +=
      "\nkeys: Esc back, R play the level again, M mute, P or Space pause,\n"
      "F11 or Alt+Enter fullscreen.\n";
  out +=
      "\nprogress: kept in $XDG_DATA_HOME/rookwarden/settings.ini (else\n"
      "~/.local/share/rookwarden/settings.ini); tools (--solve, --script,\n"
      "--monkey, --trials) never touch it unless --settings names it.\n";
  out +=
      "\nexit status: 0 success, 1 cannot start (no game library, no display) or an\n"
      "output could not be written, 2 bad command line or script, 130/143 stopped\n"
      "by SIGINT/SIGTERM.\n";
  return out;
}

// The first bad argument ends the parsing, with the options before it already stored, so the
// caller has to look at error before using options.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only long options take an inline value, so "-h=1" stays whole and is unknown. The split is
    // at the first '=': "--res=a=b" gives "--res" and "a=b".
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        inlineValue = true;
      }
    }
    const Flag* flag = nullptr;
    // The scan does not stop at a match, so a later row with the same name or alias would win;
    // names must stay unique.
    for (const Flag& f : flags())
      if (arg == f.name || (f.alias && arg == f.alias)) flag = &f;
    if (!flag) {
      result.error = "unknown option '" + args[i] + "' (see --help)";
      return result;
    }
    // Without an inline value the next argument is taken, unless it starts with two dashes. A
    // single dash is allowed, which "--script -" needs, and a value that does start with "--" can
    // be given as "--res=--dir".
    if (flag->argument && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag->name) + " needs a value (" + flag->argument + ")";
        return result;
      }
      // "--script --log-events" is a forgotten value, not a file named so.
      if (args[i + 1].rfind("--", 0) == 0) {
        result.error = std::string(flag->name) + " needs a value (" + flag->argument + ")";
        return result;
      }
      // Moving i on keeps the value from being read as an option in the next round.
      value = args[++i];
    } else if (!flag->argument && inlineValue) {
      result.error = std::string(flag->name) + " takes no value";
      return result;
    }
    // Catches "--res=" and an empty argument. The checks below rely on it, as they take an empty
    // scriptFile to mean that --script was not given.
    if (flag->argument && value.empty()) {
      result.error = std::string(flag->name) + " needs a value (" + flag->argument + ")";
      return result;
    }
    if (std::string why = flag->apply(result.options, value); !why.empty()) {
      result.error = why;
      return result;
    }
  }
  // Combinations are tested only after the whole line is read, so the order of options does not
  // matter. Each failing test overwrites error, so the last one decides the message.
  const Options& o = result.options;
  if (!o.scriptFile.empty() && o.solving())
    result.error = "--script and --solve cannot be combined";
  if (o.yes && !o.resetProgress) result.error = "--yes only goes with --reset-progress";
  if (o.jitterSeed && o.scriptFile.empty() && !o.solving())
    result.error = "--jitter only goes with --script or --solve";
  if (o.fastForward && o.scriptFile.empty() && !o.solving())
    result.error = "--fast-forward only goes with --script or --solve";
  if (o.trials > 0 && o.scriptFile.empty() && !o.solving())
    result.error = "--trials only goes with --script or --solve";
  if (o.shiftInput > 0 && o.scriptFile.empty() && !o.solving())
    result.error = "--shift only goes with --script or --solve";
  if (o.shiftInput > 0 && (o.jitterSeed || o.trials > 0))
    result.error =
        "--shift moves one touch exactly: it cannot be combined with --jitter or --trials";
  if (o.trials > 0 && !o.headless && kTrialsNeedHeadless)
    result.error = "--trials plays headless (add --no-render)";
  if (o.trials > 0 && (o.scriptFile == "-" || !o.recordFile.empty()))
    result.error = "--trials cannot read its script from stdin nor record";
  if (!o.batchFile.empty() && args.size() > (args[0].find('=') == std::string::npos ? 2u : 1u))
    result.error = "--batch takes every run's options from its file, and no other option";
  if (o.monkeySeconds > 0 && (!o.scriptFile.empty() || o.solving()))
    result.error = "--monkey plays by itself: it cannot be combined with --script or --solve";
  if (o.monkeyLevel >= 0 && o.monkeySeconds <= 0)
    result.error = "--monkey-level only goes with --monkey";
  return result;
}

}  // namespace shell
