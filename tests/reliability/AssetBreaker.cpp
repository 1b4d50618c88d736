// asset_breaker: runs the game with asset files missing or replaced by
// garbage, and checks that it copes with each one: it reaches every screen
// that uses the file, exits 0, and names the broken file in exactly one
// warning (none when the run never asks for the file) and in no other
// warning.
//
//   asset_breaker discover COMMON... --usage FILE
//       finds which screens ask for which file: each screen is played once
//       with an empty asset folder, where every file asked for is reported
//       missing (a warning the first time, a debug line with -v after).
//   asset_breaker check COMMON... --usage FILE --shard K/N [--only PATH]
//       checks every N-th file of the manifest, starting with the K-th
//       (those discovery found and those it did not are counted apart).
//   COMMON: --exe ROOKWARDEN --res DIR --manifest FILE --solutions DIR
//           --losing DIR --work DIR
//
// Each image is run twice per break: --no-render through everything its
// screens do (the fast way to reach event-only pictures), and headless
// through the same plays, each frame that first shows a picture drawn (the
// placeholder is drawn, and decoding is tried). Sounds run in a window on
// SDL's dummy video and audio drivers, the only way the mixer decodes them,
// through launch (which preloads every effect), level select and a level.
// A shard's files are first broken all at once, one run per mode and break;
// only a file those runs leave in doubt is run on its own (see Checker). The
// headless runs of a shard are played by a few game processes (--batch), each
// run a fresh game with its own asset folder; a run that ends its process
// early (a crash) fails with the process's status, and the runs after it go
// on in the next process.
#include "AssetManifest.h"
#include "AssetOverlay.h"
#include "Process.h"
#include "ScreenScripts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace reliability;

namespace {

struct Config {
  std::string exe, res, manifest, solutions, losing, work, usage, only;
  int shard = 0, shards = 1;
};

using Usage = std::map<std::string, std::set<int>>;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> warnings(const std::string& stderrText) {
  std::vector<std::string> out;
  for (const std::string& line : lines(stderrText))
    if (line.rfind("warning", 0) == 0) out.push_back(line);
  return out;
}

bool namesFile(const std::string& warning, const std::string& relative) {
  return warning.find(": " + relative) != std::string::npos ||
         warning.find("/" + relative) != std::string::npos;
}

// One run of the game on a script; the status and what it printed.
struct Outcome {
  int status;
  std::string err;
};

Outcome runGame(const Config& c, const std::string& tag, const std::string& resDir,
                const std::string& script, const std::vector<std::string>& modeArgs,
                const std::vector<std::string>& env = {}) {
  const std::string base = c.work + "/" + tag;
  fs::remove(base + ".ini");
  writeFile(base + ".script", script);
  Launch launch;
  // The classic rules: their winning and losing scripts never change.
  launch.args = {c.exe,        "--classic",   "--res",    resDir,
                 "--settings", base + ".ini", "--script", base + ".script"};
  launch.args.insert(launch.args.end(), modeArgs.begin(), modeArgs.end());
  launch.env = env;
  launch.stderrFile = base + ".err";
  const int status = runAndWait(launch);
  return {status, readFile(base + ".err")};
}

const std::vector<std::string> kNoRender = {"--no-render"};
// Headless normally draws only when a screenshot asks; the drawn runs must
// draw (and so decode) every picture they show, or a damaged one is never
// tried: each frame that shows a picture for the first time is drawn.
const std::vector<std::string> kDrawn = {"--headless", "--draw-new-pictures"};
const std::vector<std::string> kWindow = {"--frame", "480x320"};
const std::vector<std::string> kDummyDrivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
// Launch preloads every effect; level select plays its music, a level its
// own, and the back button its click.
const char* kSoundScript = "wait 0.2\nlevel 0\nwait 0.3\nlevel 1\nwait 0.7\ntap 30 30\nwait 0.3\n";

// How often each file was asked for in one run with every file missing:
// the first ask is the run's one warning, each later one a debug line (-v).
std::map<std::string, int> asks(const std::string& stderrText) {
  std::map<std::string, int> count;
  for (const std::string& line : lines(stderrText))
    for (const char* marker : {"missing asset: ", "missing asset asked for again: "})
      if (auto at = line.find(marker); at != std::string::npos) {
        ++count[line.substr(at + std::strlen(marker))];
        break;
      }
  return count;
}

// Where a program is on the PATH ("" if nowhere).
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
      return dir + "/" + program;
  return "";
}

// Every file under `res` (absolute, normal) a traced run named in a call
// (looked up, opened, anything), relative to `res`.
std::set<std::string> touchedFiles(const std::string& trace, const std::string& res) {
  std::set<std::string> out;
  const std::string prefix = res + "/";
  for (const std::string& line : lines(readFile(trace)))
    for (std::size_t at = line.find('"'); at != std::string::npos;) {
      const std::size_t end = line.find('"', at + 1);
      if (end == std::string::npos) break;
      const std::string named =
          fs::path(line.substr(at + 1, end - at - 1)).lexically_normal().string();
      if (named.rfind(prefix, 0) == 0) out.insert(named.substr(prefix.size()));
      at = line.find('"', end + 1);
    }
  return out;
}

// A file discovery never saw asked for is checked on every screen: each mode
// plays them all with the file broken and the rest whole. A replay is
// deterministic and plays exactly as it would without the breakage until the
// game first looks the file up, so if the same play with nothing broken never
// names the file in any system call, the run with it broken never looks it up
// either: it is that very run. This plays every screen once per mode with
// nothing broken under strace, and lists (usage file + ".untouched") the
// files of each mode's run vouched for that way, provided the run ended
// cleanly (status 0, no warning); without strace, nothing is listed and
// those files are played as before.
void traceIntact(const Config& c, const Usage& usage) {
  const std::string untouched = c.usage + ".untouched";
  fs::remove(untouched);
  const std::string strace = onPath("strace");
  if (strace.empty()) {
    std::cout << "strace is not installed: files never asked for are played on their own\n";
    return;
  }
  std::vector<int> every;
  for (int s = kFirstScreen; s <= kLastScreen; ++s) every.push_back(s);
  const std::string script = ScreenScripts(c.solutions, c.losing).play(every);
  const std::vector<Asset> assets = readManifest(c.manifest);
  // The game names its files after --res: given whole, they can be matched.
  const std::string res = fs::absolute(c.res).lexically_normal().string();
  std::ofstream list(untouched);
  for (const auto& [mode, args] : {std::pair{"played", &kNoRender}, std::pair{"drawn", &kDrawn}}) {
    const std::string base = c.work + "/intact-" + mode;
    writeFile(base + ".script", script);
    fs::remove(base + ".ini");
    std::vector<std::string> game = {c.exe,        "--classic",   "--res",    res,
                                     "--settings", base + ".ini", "--script", base + ".script"};
    game.insert(game.end(), args->begin(), args->end());
    Launch traced;
    traced.args = {strace, "-f",          "-qq", "--seccomp-bpf",
                   "-e",   "trace=%file", "-o",  base + ".trace"};
    traced.args.insert(traced.args.end(), game.begin(), game.end());
    traced.stderrFile = base + ".err";
    // The leak check cannot run under a tracer: off for the traced play, and
    // a sanitized game plays it once more untraced for the verdict.
    const char* asan = std::getenv("ASAN_OPTIONS");
    traced.env = {std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0"};
    int status = runAndWait(traced);
    if (status == 0 && (asan || std::getenv("LSAN_OPTIONS"))) {
      fs::remove(base + ".ini");
      Launch untraced;
      untraced.args = game;
      untraced.stderrFile = base + "-untraced.err";
      status = runAndWait(untraced);
      if (!warnings(readFile(untraced.stderrFile)).empty()) status = -1;
    }
    if (status != 0 || !warnings(readFile(base + ".err")).empty()) {
      std::cout << mode << ": the play with nothing broken did not end cleanly (status " << status
                << "): files never asked for are played on their own\n";
      continue;
    }
    const std::set<std::string> touched = touchedFiles(base + ".trace", res);
    // The trace must see the game's own look-ups: every file discovery saw
    // asked for is looked up in this play too.
    const auto unseen = std::find_if(
        usage.begin(), usage.end(), [&](const auto& entry) { return !touched.count(entry.first); });
    if (unseen != usage.end()) {
      std::cout << mode << ": the trace does not show " << unseen->first
                << " looked up: files never asked for are played on their own\n";
      continue;
    }
    int vouched = 0;
    for (const Asset& a : assets)
      if (a.kind == Asset::Kind::Image && !usage.count(a.path) && !touched.count(a.path)) {
        list << mode << " " << a.path << "\n";
        ++vouched;
      }
    std::cout << mode << ": " << touched.size()
              << " files touched by the play with nothing broken, " << vouched
              << " never asked for and never touched\n";
  }
}

int discover(const Config& c) {
  const ScreenScripts scripts(c.solutions, c.losing);
  const std::string empty = c.work + "/empty-res";
  fs::create_directories(empty);
  const std::vector<std::string> args = {"--no-render", "-v"};
  // Launch builds the intro whatever the script does, so every run asks for
  // what launch asks for: a file counts for a screen when that screen's run
  // asks for it more often than launch alone (quitting before the first
  // frame) does. What launch asks for is the intro's.
  const std::map<std::string, int> atLaunch =
      asks(runGame(c, "discover-launch", empty, "quit\n", args).err);
  Usage usage;
  for (const auto& [file, n] : atLaunch) usage[file].insert(kIntro);
  for (int screen = kFirstScreen; screen <= kLastScreen; ++screen) {
    const Outcome o =
        runGame(c, "discover-" + std::to_string(screen + 1), empty, scripts.play(screen), args);
    for (const auto& [file, n] : asks(o.err)) {
      auto launch = atLaunch.find(file);
      if (launch == atLaunch.end() || n > launch->second) usage[file].insert(screen);
    }
  }
  std::ofstream out(c.usage);
  for (const auto& [file, screens] : usage) {
    out << file;
    for (int s : screens) out << " " << s;
    out << "\n";
  }
  std::cout << usage.size() << " files asked for across " << (kLastScreen - kFirstScreen + 1)
            << " screens\n";
  traceIntact(c, usage);
  return out ? 0 : 1;
}

Usage readUsage(const std::string& path) {
  Usage usage;
  for (const std::string& line : lines(readFile(path))) {
    std::istringstream words(line);
    std::string file;
    words >> file;
    for (int s; words >> s;) usage[file].insert(s);
  }
  return usage;
}

// "MODE FILE" lines: files that mode's play with nothing broken never touched.
std::set<std::pair<std::string, std::string>> readUntouched(const std::string& path) {
  std::set<std::pair<std::string, std::string>> out;
  for (const std::string& line : lines(readFile(path))) {
    std::istringstream words(line);
    std::string mode, file;
    if (words >> mode >> file) out.insert({mode, file});
  }
  return out;
}

std::string garbage(const std::string& seedText) {
  std::mt19937 rng(std::uint32_t(std::hash<std::string>{}(seedText)));
  std::string bytes(std::size_t(200 + rng() % 4000), '\0');
  for (char& b : bytes) b = char(rng() & 0xff);
  return bytes;
}

// A real PNG cut short: its header still reads, its pixels do not.
std::string truncatedPng(const std::string& realFile) {
  std::string bytes = readFile(realFile);
  bytes.resize(std::min<std::size_t>(bytes.size(), 60));
  return bytes;
}

// How a run plays the game, and which files it breaks in which ways.
// A missing file is noticed when it is looked up, a damaged one only when it
// is decoded: in a run without drawing both happen (the picture's size is
// read), so every break must be noticed alike; drawn, a damaged picture that
// never comes on screen is not decoded, but nothing damaged may be noticed
// without the missing file being noticed too.
enum class Agree { All, MissingFirst };
struct Mode {
  const char* name;
  Asset::Kind kind;
  const std::vector<std::string>* args;
  std::vector<std::string> env;
  std::vector<const char*> breaks;
  Agree agree;
};

const std::vector<Mode>& modes() {
  static const std::vector<Mode> table = {
      // Everything the file's screens do, the fast way to reach event-only
      // pictures.
      {"played", Asset::Kind::Image, &kNoRender, {}, {"missing", "garbage"}, Agree::All},
      // The same plays, each picture drawn (so decoded) the first frame it
      // is shown: late animation frames come up too.
      {"drawn",
       Asset::Kind::Image,
       &kDrawn,
       {},
       {"missing", "garbage", "truncated"},
       Agree::MissingFirst},
      {"window", Asset::Kind::Sound, &kWindow, kDummyDrivers, {"missing", "garbage"}, Agree::All},
  };
  return table;
}

// Group testing: first each mode breaks all of the shard's files at once, one
// way per run, through every screen any of them is used on, and each file is
// judged by its own warning. A file whose run did not end cleanly, or that is
// not named exactly once there (another broken file may hide it or lead the
// game elsewhere), is played again alone in that mode, every way, and judged
// alone as if there had been no group run: the group runs only spare the
// runs of files they show to be fine.
class Checker {
 public:
  Checker(const Config& c, Usage usage)
      : m_c(c),
        m_usage(std::move(usage)),
        m_untouched(readUntouched(c.usage + ".untouched")),
        m_scripts(c.solutions, c.losing) {}

  void add(const Asset& asset) {
    auto it = m_usage.find(asset.path);
    std::vector<int> screens;
    if (it != m_usage.end()) screens.assign(it->second.begin(), it->second.end());
    // Not seen by discovery (which runs with every file missing, so may take
    // other paths): then every screen, the intro first.
    const bool unseen = screens.empty();
    if (unseen)
      for (int s = kFirstScreen; s <= kLastScreen; ++s) screens.push_back(s);
    m_files.push_back({asset, std::move(screens), unseen});
  }

  // Plays the group runs, then what they leave open alone; judges and reports.
  int finish() {
    std::vector<Run> groups;
    for (const Mode& mode : modes()) {
      std::vector<const File*> files;
      for (const File& f : m_files)
        if (f.asset.kind == mode.kind) files.push_back(&f);
      // A group of one is the file's own run.
      if (files.size() > 1) plan(groups, mode, files);
    }
    playAll(groups);
    struct Doubt {
      const File* file;
      const Mode* mode;
      std::string why;
    };
    std::vector<Doubt> alone;
    for (const Mode& mode : modes())
      for (const File& f : m_files)
        if (f.asset.kind == mode.kind) {
          if (std::string why = doubtTogether(groups, mode, f); why.empty()) {
            m_reached.insert(f.asset.path);
          } else if (f.unseen && m_untouched.count({mode.name, f.asset.path})) {
            // Its own runs would be the traced play with nothing broken,
            // which ended cleanly without touching it (see traceIntact).
            ++m_vouched;
            m_unreachedIn.insert(f.asset.path);
          } else {
            alone.push_back({&f, &mode, std::move(why)});
          }
        }
    std::vector<Run> single;
    for (const auto& [f, mode, why] : alone) plan(single, *mode, {f});
    playAll(single);
    reportGroupCrashes(groups, single);
    for (const auto& [f, mode, why] : alone) judge(single, *mode, *f);
    for (const std::string& f : m_unreachedIn)
      if (!m_reached.count(f)) m_unreached.insert(f);
    std::cout << groups.size() << " runs with every file of a mode broken at once, then "
              << alone.size() << " files x modes alone in " << single.size() << " runs ("
              << m_vouched << " more never touched by the play with nothing broken); "
              << m_processes << " game processes, " << m_reached.size() << " files reached, "
              << m_unreached.size() << " never asked for by the scripts, " << m_failures
              << " failures\n";
    for (const auto& [f, mode, why] : alone)
      std::cout << "  alone: " << f->asset.path << " (" << mode->name << "; " << why << ")\n";
    for (const std::string& f : m_unreached) std::cout << "  not reached: " << f << "\n";
    return m_failures == 0 ? 0 : 1;
  }

 private:
  struct File {
    Asset asset;
    std::vector<int> screens;
    bool unseen;  // by discovery: played on every screen
  };
  // One game run: some files broken one way, a script, a mode.
  struct Run {
    const Mode* mode;
    const char* broken;
    std::vector<const File*> files;
    std::string script;
    std::string resDir;
    Outcome outcome{-1, ""};
  };

  std::optional<std::string> bytesFor(const File& f, const char* broken) const {
    const std::string how = broken;
    if (how == "garbage") return garbage(f.asset.path);
    if (how == "truncated") return truncatedPng(m_c.res + "/" + f.asset.path);
    return std::nullopt;
  }

  // One run per break of the mode, the files broken together, through every
  // screen any of them is used on (in the game's order, as for one file).
  void plan(std::vector<Run>& runs, const Mode& mode, const std::vector<const File*>& files) {
    std::set<int> screens;
    for (const File* f : files) screens.insert(f->screens.begin(), f->screens.end());
    const std::string script =
        mode.kind == Asset::Kind::Sound
            ? std::string(kSoundScript)
            : m_scripts.play(std::vector<int>(screens.begin(), screens.end()));
    for (const char* broken : mode.breaks) {
      Run r{&mode, broken, files, script, "", {-1, ""}};
      r.resDir = m_c.work + "/res-" + tag() + "-" + std::to_string(m_folders++);
      AssetOverlay overlay(m_c.res, r.resDir);
      bool made = true;
      for (const File* f : files) {
        const std::optional<std::string> bytes = bytesFor(*f, broken);
        made = made && overlay.breakFile(f->asset.path, bytes ? &*bytes : nullptr);
      }
      if (!made) r.outcome = {-1, "cannot build the asset folder"};
      runs.push_back(std::move(r));
    }
  }

  static std::size_t naming(const std::vector<std::string>& w, const std::string& path) {
    return std::size_t(std::count_if(
        w.begin(), w.end(), [&](const std::string& line) { return namesFile(line, path); }));
  }

  // Why the mode's group runs leave the file in doubt ("" when every break
  // ended cleanly, status 0 and each warning naming one of its files, with
  // this file named exactly once).
  static std::string doubtTogether(const std::vector<Run>& groups, const Mode& mode,
                                   const File& f) {
    int runs = 0;
    for (const Run& r : groups) {
      if (r.mode != &mode) continue;
      ++runs;
      const std::string where = std::string(r.broken) + ": ";
      if (r.outcome.status != 0) return where + "exit status " + std::to_string(r.outcome.status);
      const std::vector<std::string> w = warnings(r.outcome.err);
      for (const std::string& line : w)
        if (std::none_of(r.files.begin(), r.files.end(),
                         [&](const File* g) { return namesFile(line, g->asset.path); }))
          return where + "a warning names none of the files";
      if (const std::size_t named = naming(w, f.asset.path); named != 1)
        return where + "named by " + std::to_string(named) + " warnings";
    }
    return runs > 0 ? "" : "no run with others";
  }

  // A group run killed by a signal whose files each came through alone: the
  // game cannot survive these files broken together, which a player's damaged
  // install may well have. (A run that only ended with an error, a script
  // that could not win with so much missing, is left to the runs alone.)
  void reportGroupCrashes(const std::vector<Run>& groups, const std::vector<Run>& single) {
    for (const Run& g : groups) {
      if (g.outcome.status < 128) continue;
      const bool eachCrashed = std::any_of(single.begin(), single.end(), [&](const Run& r) {
        return r.mode == g.mode && std::string(r.broken) == g.broken &&
               std::count(g.files.begin(), g.files.end(), r.files[0]) && r.outcome.status >= 128;
      });
      if (eachCrashed) continue;
      ++m_failures;
      std::cout << "FAIL " << g.files.size() << " files broken at once (" << g.broken << ", "
                << g.mode->name << "): exit status " << g.outcome.status
                << ", though each one alone ends cleanly\n"
                << g.outcome.err.substr(0, 3000) << "\n";
    }
  }

  // Headless runs share game processes (--batch), a fresh game each; a
  // window's sound runs take a process each.
  void playAll(std::vector<Run>& runs) {
    std::map<const std::vector<std::string>*, std::vector<Run*>> batches;
    for (Run& r : runs) {
      if (r.outcome.err == "cannot build the asset folder") continue;
      if (r.mode->args == &kWindow) {
        r.outcome = runGame(m_c, tag(), r.resDir, r.script, *r.mode->args, r.mode->env);
        ++m_processes;
      } else {
        batches[r.mode->args].push_back(&r);
      }
    }
    for (auto& [args, batch] : batches) playBatched(*args, batch);
  }

  // Plays the runs in one game process; if one ends it early (a crash), that
  // run is given the process's status and the rest go on in the next.
  void playBatched(const std::vector<std::string>& args, const std::vector<Run*>& runs) {
    const std::string base = m_c.work + "/" + tag() + "-batch" + std::to_string(m_batches++);
    std::map<std::string, std::string> scripts;
    for (const Run* r : runs)
      if (!scripts.count(r->script)) {
        const std::string file = base + "-" + std::to_string(scripts.size()) + ".script";
        writeFile(file, r->script);
        scripts[r->script] = file;
      }
    for (std::size_t next = 0; next < runs.size();) {
      std::string lines;
      for (std::size_t i = next; i < runs.size(); ++i) {
        const std::string settings = base + "-" + std::to_string(i) + ".ini";
        fs::remove(settings);
        // The classic rules: their winning and losing scripts never change.
        lines += "--classic --res " + runs[i]->resDir + " --settings " + settings + " --script " +
                 scripts[runs[i]->script];
        for (const std::string& a : args) lines += " " + a;
        lines += "\n";
      }
      writeFile(base + ".txt", lines);
      Launch launch;
      launch.args = {m_c.exe, "--batch", base + ".txt"};
      launch.stdoutFile = base + ".out";
      launch.stderrFile = base + ".err";
      const int status = runAndWait(launch);
      ++m_processes;
      const std::map<int, int> ended = batchStatuses(readFile(base + ".out"));
      const std::map<int, std::string> said = batchOutputs(readFile(base + ".err"));
      std::size_t i = next;
      for (; i < runs.size(); ++i) {
        const int line = int(i - next) + 1;
        auto it = said.find(line);
        const std::string err = it == said.end() ? std::string() : it->second;
        if (auto e = ended.find(line); e != ended.end()) {
          runs[i]->outcome = {e->second, err};
          continue;
        }
        // The run the process did not finish.
        runs[i]->outcome = {status != 0 ? status : -1, err.empty() ? readFile(base + ".err") : err};
        ++i;
        break;
      }
      // A process that fails once every run has ended (the sanitizers' leak
      // check at exit) leaves open which run it was: each again on its own.
      if (i == runs.size() && status != 0)
        for (std::size_t j = next; j < runs.size(); ++j) {
          Run& r = *runs[j];
          r.outcome = runGame(m_c, tag(), r.resDir, r.script, args);
          ++m_processes;
        }
      next = i;
    }
  }

  // "batch N STATUS" lines: each finished run's status by its line.
  static std::map<int, int> batchStatuses(const std::string& out) {
    std::map<int, int> ended;
    for (const std::string& line : lines(out)) {
      int n = 0, status = 0;
      if (std::sscanf(line.c_str(), "batch %d %d", &n, &status) == 2) ended[n] = status;
    }
    return ended;
  }

  // Standard error split at each run's "rookwarden: batch line N".
  static std::map<int, std::string> batchOutputs(const std::string& err) {
    std::map<int, std::string> said;
    int current = 0;
    for (const std::string& line : lines(err)) {
      int n = 0;
      if (std::sscanf(line.c_str(), "rookwarden: batch line %d", &n) == 1) {
        current = n;
        said[current];
        continue;
      }
      said[current] += line + "\n";
    }
    return said;
  }

  // The file's own runs in the mode, one per break: each must exit 0 and name
  // the file in at most one warning and in no other; the breaks must agree.
  void judge(const std::vector<Run>& single, const Mode& mode, const File& f) {
    const Asset& asset = f.asset;
    int reachedBy = 0, runs = 0;
    bool missingReached = false;
    for (const Run& r : single) {
      if (r.mode != &mode || r.files.size() != 1 || r.files[0] != &f) continue;
      const Outcome& o = r.outcome;
      ++runs;
      const std::vector<std::string> w = warnings(o.err);
      const std::size_t named = naming(w, asset.path);
      if (o.status != 0)
        fail(asset, mode.name, r.broken, "exit status " + std::to_string(o.status), o.err);
      else if (named > 1)
        fail(asset, mode.name, r.broken, std::to_string(named) + " warnings name the file", o.err);
      else if (named != w.size())
        fail(asset, mode.name, r.broken, "a warning names something else", o.err);
      reachedBy += named == 1 ? 1 : 0;
      if (std::string(r.broken) == "missing") missingReached = named == 1;
    }
    if (mode.agree == Agree::All && reachedBy != 0 && reachedBy != runs)
      fail(asset, mode.name, "all", "only some breaks of the file were noticed", "");
    if (mode.agree == Agree::MissingFirst && reachedBy != 0 && !missingReached)
      fail(asset, mode.name, "all", "a damaged file was noticed where a missing one was not", "");
    if (reachedBy)
      m_reached.insert(asset.path);
    else
      m_unreachedIn.insert(asset.path);
  }

  std::string tag() const { return "shard" + std::to_string(m_c.shard); }

  void fail(const Asset& asset, const char* mode, const char* what, const std::string& why,
            const std::string& err) {
    ++m_failures;
    std::cout << "FAIL " << asset.path << " (" << what << ", " << mode << "): " << why << "\n";
    if (!err.empty()) std::cout << err.substr(0, 3000) << "\n";
  }

  const Config& m_c;
  Usage m_usage;
  std::set<std::pair<std::string, std::string>> m_untouched;
  ScreenScripts m_scripts;
  std::vector<File> m_files;
  int m_vouched = 0;
  int m_folders = 0;
  int m_batches = 0;
  int m_processes = 0;
  int m_failures = 0;
  std::set<std::string> m_reached, m_unreachedIn, m_unreached;
};

int check(const Config& c) {
  const std::vector<Asset> assets = readManifest(c.manifest);
  if (assets.empty()) {
    std::cout << "no assets in " << c.manifest << "\n";
    return 1;
  }
  const Usage usage = readUsage(c.usage);
  Checker checker(c, usage);
  // Files discovery never saw asked for are played on every screen, on their
  // own (the group runs cannot vouch for a file never named): they are dealt
  // out apart from the others, so each shard gets its share of them. Sounds
  // all go to the first shard: their runs play one short script in a window
  // at real speed whatever is broken, so a group of all of them costs what a
  // group of a few does, once instead of in every shard.
  std::size_t seen = 0, unseen = 0;
  for (std::size_t i = 0; i < assets.size(); ++i) {
    std::size_t& nth = usage.count(assets[i].path) ? seen : unseen;
    const bool dealt = int(nth++ % std::size_t(c.shards)) == c.shard;
    const bool ours = assets[i].kind == Asset::Kind::Sound ? c.shard == 0 : dealt;
    if (!c.only.empty() ? assets[i].path != c.only : !ours) continue;
    if (!fs::is_regular_file(c.res + "/" + assets[i].path)) {
      std::cout << "FAIL " << assets[i].path << ": listed in the manifest but not in " << c.res
                << "\n";
      return 1;
    }
    checker.add(assets[i]);
  }
  return checker.finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: asset_breaker discover|check OPTIONS (see the source)\n";
    return 2;
  }
  const std::string command = argv[1];
  Config c;
  const std::map<std::string, std::string*> values = {
      {"--exe", &c.exe},           {"--res", &c.res},
      {"--manifest", &c.manifest}, {"--solutions", &c.solutions},
      {"--losing", &c.losing},     {"--work", &c.work},
      {"--usage", &c.usage},       {"--only", &c.only}};
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--shard") {
      if (std::sscanf(argv[i + 1], "%d/%d", &c.shard, &c.shards) != 2 || c.shards < 1 ||
          c.shard < 0 || c.shard >= c.shards) {
        std::cerr << "asset_breaker: --shard wants K/N\n";
        return 2;
      }
    } else if (auto it = values.find(flag); it != values.end()) {
      *it->second = argv[i + 1];
    } else {
      std::cerr << "asset_breaker: unknown option " << flag << "\n";
      return 2;
    }
  }
  fs::create_directories(c.work);
  if (command == "discover") return discover(c);
  if (command == "check") return check(c);
  std::cerr << "asset_breaker: unknown command " << command << "\n";
  return 2;
}
