// asset_breaker: runs the game with one asset file at a time missing or
// replaced by garbage, and checks that it copes: it reaches every screen that
// uses the file, exits 0, and names the broken file in exactly one warning
// (none when the run never asks for the file) and in no other warning.
//
//   asset_breaker discover COMMON... --usage FILE
//       finds which screens ask for which file: each screen is played once
//       with an empty asset folder, where every file asked for is reported
//       missing (a warning the first time, a debug line with -v after).
//   asset_breaker check COMMON... --usage FILE --shard K/N [--only PATH]
//       checks every N-th file of the manifest, starting with the K-th.
//   COMMON: --exe ROOKWARDEN --res DIR --manifest FILE --solutions DIR
//           --losing DIR --work DIR
//
// Each image is run twice per break: --no-render through everything its
// screens do (the fast way to reach event-only pictures), and headless with
// drawing through a short visit of the same screens (each frame that first
// shows a picture is drawn: the placeholder is drawn, and decoding is
// tried). Sounds run in a window on SDL's dummy video
// and audio drivers, the only way the mixer decodes them, through launch
// (which preloads every effect), level select and a level. The headless runs
// of a shard are played by a few game processes (--batch), each run a fresh
// game with its own asset folder; a run that ends its process early (a
// crash) fails with the process's status, and the runs after it go on in
// the next process.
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
// Headless normally draws only when a screenshot asks; the visit must draw
// (and so decode) every picture it shows, or a damaged one is never tried:
// each frame that shows a picture for the first time is drawn.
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

class Checker {
 public:
  Checker(const Config& c, Usage usage)
      : m_c(c), m_usage(std::move(usage)), m_scripts(c.solutions, c.losing) {}

  void check(const Asset& asset) {
    auto it = m_usage.find(asset.path);
    std::vector<int> screens;
    if (it != m_usage.end()) screens.assign(it->second.begin(), it->second.end());
    // Not seen by discovery (which runs with every file missing, so may take
    // other paths): then every screen, the intro first.
    if (screens.empty())
      for (int s = kFirstScreen; s <= kLastScreen; ++s) screens.push_back(s);
    const std::string real = m_c.res + "/" + asset.path;
    const std::string junk = garbage(asset.path);
    if (asset.kind == Asset::Kind::Sound) {
      plan(asset, "window", kSoundScript, kWindow, kDummyDrivers,
           {{"missing", std::nullopt}, {"garbage", junk}}, Agree::All);
      return;
    }
    const std::string cut = truncatedPng(real);
    plan(asset, "played", m_scripts.play(screens), kNoRender, {},
         {{"missing", std::nullopt}, {"garbage", junk}}, Agree::All);
    plan(asset, "drawn", ScreenScripts::visit(screens), kDrawn, {},
         {{"missing", std::nullopt}, {"garbage", junk}, {"truncated", cut}}, Agree::MissingFirst);
  }

  // Plays every planned run, judges them, and reports.
  int finish() {
    playAll();
    for (const Group& g : m_groups) judge(g);
    std::cout << m_checked << " runs in " << m_processes << " game processes, " << m_reached.size()
              << " files reached, " << m_unreached.size() << " never asked for by the scripts, "
              << m_failures << " failures\n";
    for (const std::string& f : m_unreached) std::cout << "  not reached: " << f << "\n";
    return m_failures == 0 ? 0 : 1;
  }

 private:
  struct Break {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: the file is missing
  };
  // A missing file is noticed when it is looked up, a damaged one only when
  // it is decoded: in a full play both happen, so every break must be
  // noticed alike; in a short visit a damaged animation frame may not come
  // up, but nothing damaged may be noticed without the missing file being
  // noticed too.
  enum class Agree { All, MissingFirst };
  // One game run: a file broken one way, a script, a mode.
  struct Run {
    Break broken;
    std::string resDir;
    Outcome outcome{-1, ""};
  };
  // Every break of one file in one mode.
  struct Group {
    Asset asset;
    const char* mode;
    std::string script;
    const std::vector<std::string>* args;
    std::vector<std::string> env;
    Agree agree;
    std::vector<Run> runs;
  };

  void plan(const Asset& asset, const char* mode, const std::string& script,
            const std::vector<std::string>& args, const std::vector<std::string>& env,
            std::vector<Break> breaks, Agree agree) {
    Group g{asset, mode, script, &args, env, agree, {}};
    for (Break& b : breaks) g.runs.push_back({std::move(b), "", {-1, ""}});
    m_groups.push_back(std::move(g));
  }

  // Each run's asset folder, with its file broken.
  bool prepare(Group& g, Run& r) {
    r.resDir = m_c.work + "/res-" + tag() + "-" + std::to_string(m_folders++);
    AssetOverlay overlay(m_c.res, r.resDir);
    return overlay.breakFile(g.asset.path, r.broken.bytes ? &*r.broken.bytes : nullptr);
  }

  // Headless runs share game processes (--batch), a fresh game each; a
  // window's sound runs take a process each.
  void playAll() {
    std::map<const std::vector<std::string>*, std::vector<std::pair<Group*, Run*>>> batches;
    for (Group& g : m_groups)
      for (Run& r : g.runs) {
        if (!prepare(g, r)) {
          r.outcome = {-1, "cannot build the asset folder"};
          continue;
        }
        if (g.args == &kWindow) {
          r.outcome = runGame(m_c, tag(), r.resDir, g.script, *g.args, g.env);
          ++m_processes;
        } else {
          batches[g.args].push_back({&g, &r});
        }
      }
    for (auto& [args, runs] : batches) playBatched(*args, runs);
  }

  // Plays the runs in one game process; if one ends it early (a crash), that
  // run is given the process's status and the rest go on in the next.
  void playBatched(const std::vector<std::string>& args,
                   const std::vector<std::pair<Group*, Run*>>& runs) {
    const std::string base = m_c.work + "/" + tag() + "-batch" + std::to_string(m_batches++);
    std::map<const Group*, std::string> scripts;
    for (const auto& [g, r] : runs)
      if (!scripts.count(g)) {
        scripts[g] = base + "-" + std::to_string(scripts.size()) + ".script";
        writeFile(scripts[g], g->script);
      }
    for (std::size_t next = 0; next < runs.size();) {
      std::string lines;
      for (std::size_t i = next; i < runs.size(); ++i) {
        const std::string settings = base + "-" + std::to_string(i) + ".ini";
        fs::remove(settings);
        // The classic rules: their winning and losing scripts never change.
        lines += "--classic --res " + runs[i].second->resDir + " --settings " + settings +
                 " --script " + scripts[runs[i].first];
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
          runs[i].second->outcome = {e->second, err};
          continue;
        }
        // The run the process did not finish.
        runs[i].second->outcome = {status != 0 ? status : -1,
                                   err.empty() ? readFile(base + ".err") : err};
        ++i;
        break;
      }
      // A process that fails once every run has ended (the sanitizers' leak
      // check at exit) leaves open which run it was: each again on its own.
      if (i == runs.size() && status != 0)
        for (std::size_t j = next; j < runs.size(); ++j) {
          const auto& [g, r] = runs[j];
          r->outcome = runGame(m_c, tag(), r->resDir, g->script, args);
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

  void judge(const Group& g) {
    const Asset& asset = g.asset;
    const char* mode = g.mode;
    int reachedBy = 0;
    bool missingReached = false;
    for (const Run& r : g.runs) {
      const Outcome& o = r.outcome;
      ++m_checked;
      const std::vector<std::string> w = warnings(o.err);
      const auto naming = std::count_if(
          w.begin(), w.end(), [&](const std::string& line) { return namesFile(line, asset.path); });
      if (o.status != 0)
        fail(asset, mode, r.broken.name, "exit status " + std::to_string(o.status), o.err);
      else if (naming > 1)
        fail(asset, mode, r.broken.name, std::to_string(naming) + " warnings name the file", o.err);
      else if (std::size_t(naming) != w.size())
        fail(asset, mode, r.broken.name, "a warning names something else", o.err);
      reachedBy += naming == 1 ? 1 : 0;
      if (!r.broken.bytes) missingReached = naming == 1;
    }
    if (g.agree == Agree::All && reachedBy != 0 && reachedBy != int(g.runs.size()))
      fail(asset, mode, "all", "only some breaks of the file were noticed", "");
    if (g.agree == Agree::MissingFirst && reachedBy != 0 && !missingReached)
      fail(asset, mode, "all", "a damaged file was noticed where a missing one was not", "");
    if (reachedBy)
      m_reached.insert(asset.path);
    else if (!m_reached.count(asset.path))
      m_unreached.insert(asset.path);
    if (reachedBy) m_unreached.erase(asset.path);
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
  ScreenScripts m_scripts;
  std::vector<Group> m_groups;
  int m_folders = 0;
  int m_batches = 0;
  int m_processes = 0;
  int m_checked = 0;
  int m_failures = 0;
  std::set<std::string> m_reached, m_unreached;
};

int check(const Config& c) {
  const std::vector<Asset> assets = readManifest(c.manifest);
  if (assets.empty()) {
    std::cout << "no assets in " << c.manifest << "\n";
    return 1;
  }
  Checker checker(c, readUsage(c.usage));
  for (std::size_t i = 0; i < assets.size(); ++i) {
    if (!c.only.empty() ? assets[i].path != c.only : int(i % std::size_t(c.shards)) != c.shard)
      continue;
    if (!fs::is_regular_file(c.res + "/" + assets[i].path)) {
      std::cout << "FAIL " << assets[i].path << ": listed in the manifest but not in " << c.res
                << "\n";
      return 1;
    }
    checker.check(assets[i]);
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
