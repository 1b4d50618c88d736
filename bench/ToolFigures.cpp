// Figures of the project's own tools: the playtest (many jittered trials of
// every level) and the whole test suite, each as a player of the game's
// developers waits for it on four cores.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "Figures.h"
#include "Game.h"
#include "Process.h"

namespace bench {

namespace {

constexpr int kCores = 4;
constexpr int kTrials = 100;

std::string sourceDir() { return ROOKWARDEN_SOURCE_DIR; }

// The machine's load average over the last minute, as /proc says.
double loadNow() {
  double one = 0;
  std::istringstream(readFile("/proc/loadavg")) >> one;
  return one;
}

void report(benchmark::State& state, const ProcessResult& r) {
  const double wall = double(r.wallNs) * 1e-9;
  state.SetIterationTime(wall);
  state.counters["wall_s"] = wall;
  state.counters["cpu_s"] = r.userSeconds + r.systemSeconds;
}

void playtest(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir dir("playtest");
    const double load = loadNow();
    ProcessResult r = runProcess({sourceDir() + "/scripts/playtest", "all", "--trials",
                                  std::to_string(kTrials), "--jobs", std::to_string(kCores)},
                                 dir.path("table.txt"), dir.path("err.txt"),
                                 {"ROOKWARDEN=" + binDir() + "/rookwarden"});
    if (!r.error.empty() || r.exitStatus != 0) {
      state.SkipWithError(
          ("scripts/playtest failed: " + r.error + readFile(dir.path("err.txt"))).c_str());
      return;
    }
    report(state, r);
    state.counters["load"] = load;
  }
}

// The suite needs a build with its tests; the bench's own build has none,
// so it runs the suite of the usual build tree when there is one.
std::string suiteBuild() {
  if (const char* chosen = std::getenv("ROOKWARDEN_SUITE_BUILD")) return chosen;
  return sourceDir() + "/build";
}

void testSuite(benchmark::State& state) {
  for (auto _ : state) {
    const std::string build = suiteBuild();
    if (!std::filesystem::is_regular_file(build + "/CTestTestfile.cmake")) {
      state.SkipWithError(("no test build in " + build +
                           " (cmake --preset default && cmake --build build, or name one in "
                           "ROOKWARDEN_SUITE_BUILD)")
                              .c_str());
      return;
    }
    ScratchDir dir("suite");
    const double load = loadNow();
    ProcessResult r =
        runProcess({ROOKWARDEN_CTEST, "--test-dir", build, "-j", std::to_string(kCores)},
                   dir.path("out.txt"), dir.path("err.txt"));
    if (!r.started) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    if (r.exitStatus != 0) {
      state.SkipWithError("a test failed: a suite that does not pass has no time to compare");
      return;
    }
    report(state, r);
    state.counters["load"] = load;
    state.counters["threads"] = double(std::thread::hardware_concurrency());
  }
}

}  // namespace

void registerToolFigures(const RunPlan&) {
  // Each runs for tens of seconds and shares the machine with nothing else
  // of the bench: one run each.
  for (auto* b : {benchmark::RegisterBenchmark("Playtest", playtest),
                  benchmark::RegisterBenchmark("TestSuite", testSuite)})
    b->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace bench
