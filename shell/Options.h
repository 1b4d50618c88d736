#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// The command line of the rookwarden executable.
struct Options {
  int frameWidth = 960;
  int frameHeight = 640;
  bool fullscreen = false;
  std::string resDir;        // empty: next to the executable
  std::string settingsFile;  // empty: the user's default settings file
  std::uint32_t seed = 1;
  bool mute = false;
  bool headless = false;
  bool classic = false;           // --classic: the original design's exact numbers and rules
  bool noRender = false;          // implies headless
  bool drawEveryFrame = false;    // headless: draw frames nobody looks at too
  bool drawNewPictures = false;   // headless: draw each frame that first shows a picture
  std::string renderer = "auto";  // --renderer: auto, gpu or software (window)
  bool fastForward = false;       // a scripted window: frames as fast as drawn, not real time
  bool verbose = false;
  std::string scriptFile;  // "-" reads standard input
  bool logEvents = false;
  std::string recordFile;
  std::vector<int> solveLevels;  // --solve N (checked against the game's levels once loaded)
  bool solveAll = false;         // --solve all
  std::optional<std::uint32_t> jitterSeed;  // --jitter: replay with a person's imprecision
  int trials = 0;                           // --trials: that many jittered replays in this process
  std::string batchFile;                    // --batch: one run per line, all in this process
  int shiftInput = 0;                       // --shift: the input to move (1-based; 0: none)
  int shiftFrames = 0;                      // --shift: by how many frames (negative: earlier)
  std::string frameStatsFile;               // --frame-stats: per-frame times
  bool help = false;
  bool version = false;         // --version: print the version and exit
  bool levelCount = false;      // --level-count: print how many levels the game has and exit
  bool resetProgress = false;   // --reset-progress: clear stored progress, then exit
  bool yes = false;             // --yes: do not ask first
  double monkeySeconds = 0;     // --monkey: random play for this much game time
  int monkeyLevel = -1;         // --monkey-level: the one screen to keep to
  std::string memoryStatsFile;  // --memory-stats: memory use every game minute

  bool solving() const { return solveAll || !solveLevels.empty(); }
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: print it and exit with status 2
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// What depends on the game's own screens, once its library says how many
// there are (level select, the levels, the ending): the levels --solve plays
// (all of them for 'all'), and --solve and --monkey-level must name one of
// them. An empty string, or what to print before exiting with status 2.
std::string checkAgainstGame(const Options& options, int screenCount,
                             std::vector<int>& solveLevels);

// The --help text, one flag a line.
std::string helpText();

}  // namespace shell
