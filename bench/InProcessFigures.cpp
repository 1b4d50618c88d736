// Figures measured inside this process with the real game: the software
// renderer's frame cost and memory across screen changes (in a child, so nothing else has touched
// the heap first).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Figures.h"
#include "Game.h"
#include "Process.h"
#include "Stats.h"
#include "levels/LevelList.h"

namespace bench {

namespace {

// ---- frame cost ------------------------------------------------------------

constexpr int kSettleFrames = 60;  // the slide-in, and every first-time decode
// Frames sampled on a screen without a script: five seconds at 60 Hz.
constexpr int kShownFrames = 300;

// Measures what one screen costs to draw, as thread CPU time per frame. Levels that have a winning
// script are played through; the others are simply shown.
void frameCost(benchmark::State& state, int screen) {
  for (auto _ : state) {
    std::string why;
    std::unique_ptr<SoftwareScreen> display = SoftwareScreen::open(960, 640, why);
    if (!display) {
      state.SkipWithError(why.c_str());
      return;
    }
    std::vector<double> ms;
    double quads = 0;
    std::string how;
    {
      // The inner block ends the game before the display goes, since the game frees its textures
      // through that renderer.
      Game game(display.get());
      std::uint64_t shownFrom = game.frameNumber() + kSettleFrames;
      game.onEvent = [&](const std::string& line) {
        // Each screen event restarts the settling time: one at frame 100 moves shownFrom to 160,
        // so sampling resumes at frame 161. During a script this handler still runs, because
        // Script forwards events to it.
        if (line.rfind("screen ", 0) == 0) shownFrom = game.frameNumber() + kSettleFrames;
      };
      auto sample = [&] {
        if (game.frameNumber() <= shownFrom) return;
        ms.push_back(double(display->lastFrameCpuNs()) * 1e-6);
        // The highest count of any sampled frame, not an average.
        quads = std::max(quads, double(display->lastFrameQuads()));
      };
      const bool solvable = screen >= 1 && screen <= levels::kLevelCount &&
                            std::filesystem::is_regular_file(solutionPath(screen));
      if (solvable) {
        how = "its winning script";
        if (!game.playSolution(screen, sample, why)) {
          state.SkipWithError(("winning script: " + why).c_str());
          return;
        }
      } else {
        how = screen >= 1 && screen <= levels::kLevelCount ? "no winning script: shown untouched"
                                                           : "shown";
        // Screen -1 is the intro, which the launch has already built, so there is nothing to go
        // to.
        if (screen >= 0) game.gotoScreen(screen);
        for (int i = 0; i < kSettleFrames + kShownFrames; ++i) {
          game.frame();
          sample();
        }
      }
    }
    if (ms.empty()) {
      state.SkipWithError("no frame was drawn after the settling second");
      return;
    }
    double total = 0;
    for (double v : ms) total += v;
    // The samples are in milliseconds and the library takes seconds: 300 frames of 2 ms give 0.6.
    state.SetIterationTime(total * 1e-3);
    state.counters["p50_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["max_ms"] = percentile(ms, 100);
    state.counters["frames"] = double(ms.size());
    state.counters["max_quads"] = quads;
    state.SetLabel(how);
  }
}

// ---- memory over screen changes --------------------------------------------

constexpr int kScreenChanges = 200;
// Both this count and kScreenChanges are even, so the early and the late figure are each taken on
// level select and can be compared.
constexpr int kEarlyChanges = 10;

// Runs this same program again as a child and reads the figures it prints, so memory used by
// earlier benchmarks does not count.
void screenChangeMemory(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir dir("memory");
    const std::string out = dir.path("out.txt");
    ProcessResult r = runProcess({binDir() + "/rookwarden_bench", "--screen-changes",
                                  std::to_string(kScreenChanges), std::to_string(kEarlyChanges)},
                                 out, dir.path("err.txt"));
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    std::istringstream in(readFile(out));
    // Sizes cannot be negative, so -1 marks a figure that was not printed.
    double early = -1, late = -1, heapEarly = -1, heapLate = -1;
    std::string key;
    double value = 0;
    // Reads pairs of a name and a number in any order, and skips names it does not know.
    while (in >> key >> value) {
      if (key == "rss_early") early = value;
      if (key == "rss_late") late = value;
      if (key == "heap_early") heapEarly = value;
      if (key == "heap_late") heapLate = value;
    }
    if (early < 0 || late < 0) {
      state.SkipWithError("the child printed no figures");
      return;
    }
    // The time is that of the whole child process, its start included; the memory figures are in
    // the counters.
    state.SetIterationTime(double(r.wallNs) * 1e-9);
    state.counters["rss_early_mb"] = early / 1048576;
    state.counters["rss_late_mb"] = late / 1048576;
    // Growth after the early changes only: 50 MB then and 53 MB at the end give 3, whatever the
    // launch itself took.
    state.counters["growth_mb"] = (late - early) / 1048576;
    state.counters["heap_growth_mb"] = (heapLate - heapEarly) / 1048576;
  }
}

}  // namespace

std::string screenName(int screen) {
  if (screen < 0) return "intro";
  if (screen == 0) return "select";
  if (screen == levels::kEndingScreen) return "ending";
  char name[16];
  // Padded to two digits, so level 3 becomes "level03" and the names sort in level order.
  std::snprintf(name, sizeof name, "level%02d", screen);
  return name;
}

int screenChangesChild(int changes, int early) {
  std::string why;
  std::unique_ptr<SoftwareScreen> display = SoftwareScreen::open(960, 640, why);
  if (!display) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  {
    Game game(display.get());
    game.frames(60);
    // As a player goes: level select, a level, back to select, the next one.
    // Every level and the ending come round in turn; each screen is shown
    // long enough to slide in and draw everything on it.
    int next = 0;
    for (int change = 1; change <= changes; ++change) {
      int screen = 0;
      if (change % 2 == 1) {
        // Odd changes show a level or the ending, even ones level select. With the ending as
        // screen 21, change 41 has next = 20 and shows it, and change 43 starts again at level 1.
        screen = next % levels::kEndingScreen + 1;  // the levels, then the ending
        ++next;
      }
      game.gotoScreen(screen);
      game.frames(40);
      // Printed once. If early lies outside 1 to changes, the line never appears and the parent
      // reports missing figures.
      if (change == early) {
        std::printf("rss_early %lld\nheap_early %zu\n", static_cast<long long>(residentBytes()),
                    mallinfo2().uordblks);
      }
    }
    // Taken while the game is still alive, like the early figure, so both include a running game.
    std::printf("rss_late %lld\nheap_late %zu\n", static_cast<long long>(residentBytes()),
                mallinfo2().uordblks);
  }
  return 0;
}

void registerInProcessFigures(const RunPlan& plan) {
  registerOverheadFigures(plan);
  // Starts at -1 to take in the intro.
  for (int screen = -1; screen <= levels::kEndingScreen; ++screen) {
    // 23 screens, each through its whole script: the heavy count of runs.
    benchmark::RegisterBenchmark(("FrameCost/" + screenName(screen)).c_str(), frameCost, screen)
        ->Iterations(1)
        ->Repetitions(plan.heavyRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  // One iteration is a complete run of the child, so the spread comes from the repetitions; manual
  // time makes the library use the value given to SetIterationTime().
  benchmark::RegisterBenchmark("ScreenChangeMemory", screenChangeMemory)
      ->Iterations(1)
      ->Repetitions(plan.heavyRuns)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
