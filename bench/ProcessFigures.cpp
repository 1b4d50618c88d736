// Figures measured on the rookwarden executable itself, one process per run:
// replay speed, the longest frame, start-up time and peak memory.
#include <benchmark/benchmark.h>

#include <map>
#include <sstream>

#include "Figures.h"
#include "Game.h"
#include "Process.h"
#include "Script.h"
#include "Stats.h"
#include "levels/LevelList.h"

namespace bench {

namespace {

std::string gameExe() { return binDir() + "/rookwarden"; }

// The arguments that play every winning script in one process. With all
// twenty present that is --solve all; while some are still being written the
// ones there are joined into one script, each starting on its level the way
// --solve starts it.
std::vector<std::string> solveArgs(const ScratchDir& dir, std::string& why) {
  const std::vector<int> levels = levelsWithSolutions();
  if (levels.empty()) {
    why = "no winning scripts in " + solutionsDir() + " yet";
    return {};
  }
  if (levels.size() == std::size_t(levels::kLevelCount)) return {"--solve", "all"};
  std::string joined;
  for (int level : levels) {
    const std::string text = readFile(solutionPath(level));
    shell::ParsedScript parsed = shell::parseScript(text);
    bool choosesLevel = false;
    for (const shell::Command& c : parsed.commands) {
      if (c.op == shell::Command::Op::Seed) continue;
      choosesLevel = c.op == shell::Command::Op::Level;
      break;
    }
    if (!choosesLevel) joined += "level " + std::to_string(level) + "\n";
    joined += text;
    if (!text.empty() && text.back() != '\n') joined += "\n";
  }
  const std::string path = dir.path("solutions.txt");
  writeFile(path, joined);
  return {"--script", path};
}

std::string coverage() {
  const std::vector<int> missing = levelsWithoutSolutions();
  if (missing.empty()) return "all " + std::to_string(levels::kLevelCount) + " winning scripts";
  return std::to_string(levels::kLevelCount - int(missing.size())) +
         " winning scripts (none yet for " + listLevels(missing) + ")";
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- replay speed ----------------------------------------------------------

// Drawn on demand (plain --headless, where no frame is drawn unless a
// screenshot asks) or not drawn at all (--no-render).
void replaySpeed(benchmark::State& state, bool drawOnDemand) {
  for (auto _ : state) {
    ScratchDir dir("replay");
    std::string why;
    const std::vector<std::string> solve = solveArgs(dir, why);
    if (solve.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
    const std::vector<std::string> base =
        drawOnDemand ? std::vector<std::string>{gameExe(), "--headless"}
                     : std::vector<std::string>{gameExe(), "--headless", "--no-render"};
    // The replay is deterministic: one counting run gives the frames of all.
    static std::map<std::vector<std::string>, std::size_t> framesOf;
    const std::vector<std::string> key = concat({}, solve);
    if (!framesOf.count(key)) {
      ProcessResult counted = runProcess(
          concat(concat(base, solve),
                 {"--settings", dir.path("count.ini"), "--frame-stats", dir.path("frames.txt")}),
          "", dir.path("count.err"));
      if (!counted.error.empty()) {
        state.SkipWithError(counted.error.c_str());
        return;
      }
      framesOf[key] = readFrameStats(dir.path("frames.txt")).size();
    }
    const double gameSeconds = double(framesOf[key]) / 60;
    ProcessResult r = runProcess(concat(concat(base, solve), {"--settings", dir.path("s.ini")}), "",
                                 dir.path("err.txt"));
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    const double wall = double(r.wallNs) * 1e-9;
    state.SetIterationTime(wall);
    state.counters["speed"] = gameSeconds / wall;
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = wall;
    state.counters["peak_mb"] = double(r.maxResidentKb) / 1024;
    state.SetLabel(coverage());
  }
}

// ---- the longest frame -----------------------------------------------------

void longestFrame(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir dir("frames");
    std::string why;
    const std::vector<std::string> solve = solveArgs(dir, why);
    if (solve.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
    const std::string stats = dir.path("frames.txt"), events = dir.path("events.txt");
    ProcessResult r = runProcess(
        concat(concat({gameExe(), "--headless", "--draw-every-frame"}, solve),
               {"--settings", dir.path("s.ini"), "--frame-stats", stats, "--log-events"}),
        events, dir.path("err.txt"));
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    const std::vector<FrameLine> frames = readFrameStats(stats);
    if (frames.empty()) {
      state.SkipWithError("no frame stats were written");
      return;
    }
    // Which screen each frame belongs to, and which frames changed screen.
    std::map<std::uint64_t, int> screenFrom;
    std::istringstream ev(readFile(events));
    std::string line;
    while (std::getline(ev, line)) {
      std::istringstream fields(line);
      std::uint64_t frame = 0;
      std::string word;
      int screen = 0;
      if (fields >> frame >> word >> screen && word == "screen") screenFrom[frame] = screen;
    }
    // The launch frame (start-up: the intro built, then the script's first
    // level over it) is the start-up figures' and is left out here, as the
    // window figures leave it out; it is reported beside the worst frame.
    if (frames.size() < 2) {
      state.SkipWithError("the replay ran no frame after its launch frame");
      return;
    }
    const FrameLine& launch = frames.front();
    const FrameLine* worst = &frames[1];
    std::vector<double> ms;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      const FrameLine& f = frames[i];
      ms.push_back(double(f.wallNs) * 1e-6);
      if (f.wallNs > worst->wallNs) worst = &f;
    }
    int screen = -1;
    auto at = screenFrom.upper_bound(worst->frame);
    if (at != screenFrom.begin()) screen = std::prev(at)->second;
    const bool change = screenFrom.count(worst->frame) > 0;
    state.SetIterationTime(double(r.wallNs) * 1e-9);
    state.counters["max_ms"] = double(worst->wallNs) * 1e-6;
    state.counters["max_cpu_ms"] = double(worst->cpuNs) * 1e-6;
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["frame"] = double(worst->frame);
    state.counters["screen"] = screen;
    state.counters["screen_change"] = change ? 1 : 0;
    state.counters["frames"] = double(ms.size());
    state.counters["launch_ms"] = double(launch.wallNs) * 1e-6;
    state.SetLabel(coverage());
  }
}

// ---- start-up --------------------------------------------------------------

void startUp(benchmark::State& state, bool withSound) {
  for (auto _ : state) {
    ScratchDir dir("start");
    const std::string script = dir.path("first-frame.txt"), stats = dir.path("frames.txt");
    writeFile(script, "frames 1\nquit\n");
    std::vector<std::string> args = {gameExe()};
    std::vector<std::string> env;
    if (withSound) {
      // The window build with SDL's stand-in devices: a real mixer decodes
      // every preloaded effect, with no display or sound card needed.
      env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    } else {
      args.push_back("--headless");
    }
    args =
        concat(args, {"--script", script, "--settings", dir.path("s.ini"), "--frame-stats", stats});
    ProcessResult r = runProcess(args, "", dir.path("err.txt"), env);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    const std::vector<FrameLine> frames = readFrameStats(stats);
    if (frames.empty()) {
      state.SkipWithError("no frame was drawn");
      return;
    }
    const double firstMs = double(frames.front().endNs - r.spawnNs) * 1e-6;
    state.SetIterationTime(firstMs * 1e-3);
    state.counters["first_frame_ms"] = firstMs;
    state.counters["process_ms"] = double(r.wallNs) * 1e-6;
  }
}

// ---- peak memory -----------------------------------------------------------

void peakMemory(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir dir("peak");
    std::string why;
    const std::vector<std::string> solve = solveArgs(dir, why);
    if (solve.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
    ProcessResult r =
        runProcess(concat(concat({gameExe()}, solve),
                          {"--headless", "--draw-every-frame", "--settings", dir.path("s.ini")}),
                   "", dir.path("err.txt"));
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.SetIterationTime(double(r.wallNs) * 1e-9);
    state.counters["peak_mb"] = double(r.maxResidentKb) / 1024;
    state.SetLabel(coverage());
  }
}

void oneRunEach(benchmark::internal::Benchmark* b, int runs) {
  b->Iterations(1)->Repetitions(runs)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

void registerProcessFigures(const RunPlan& plan) {
  oneRunEach(benchmark::RegisterBenchmark("ReplaySpeed", replaySpeed, true), plan.runs);
  oneRunEach(benchmark::RegisterBenchmark("ReplaySpeedNoRender", replaySpeed, false), plan.runs);
  oneRunEach(benchmark::RegisterBenchmark("LongestFrame", longestFrame), plan.heavyRuns);
  // Start-up runs are short and noisy: twice as many.
  oneRunEach(benchmark::RegisterBenchmark("StartUp", startUp, false), plan.runs * 2);
  oneRunEach(benchmark::RegisterBenchmark("StartUpWithSound", startUp, true), plan.runs * 2);
  oneRunEach(benchmark::RegisterBenchmark("PeakMemory", peakMemory), plan.heavyRuns);
}

}  // namespace bench
