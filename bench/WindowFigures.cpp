// Figures of the real window, on a virtual X server (Xvfb) with no GPU: the
// game's own renderer choice against the accelerated renderer, which there is
// OpenGL rasterised on the CPU. Skipped where Xvfb is not installed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "Figures.h"
#include "Game.h"
#include "Process.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// An Xvfb server on a free display number, stopped with the object.
class VirtualScreen {
 public:
  VirtualScreen() {
    for (int n = 70; n < 200 && m_pid <= 0; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      // Built in two steps: GCC 12's Release build warns falsely on
      // "literal" + std::string (-Wrestrict).
      std::string display = ":";
      display += std::to_string(n);
      m_pid = fork();
      if (m_pid == 0) {
        // The server's chatter goes nowhere (descriptors only: after fork
        // nothing that may lock is safe).
        if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) {
          dup2(quiet, STDOUT_FILENO);
          dup2(quiet, STDERR_FILENO);
        }
        // An X server resets itself whenever its last client leaves, and a
        // game launched straight after the last one ended waited for that
        // reset (30-40 ms here); a desktop, whose window manager and panels
        // stay connected, never does it.
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "2048x1200x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
      }
      const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(n);
      for (int wait = 0; wait < 100 && !fs::exists(socket); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      int status = 0;
      if (!fs::exists(socket) || waitpid(m_pid, &status, WNOHANG) != 0) {
        stop();
        continue;
      }
      m_display = display;
    }
  }
  ~VirtualScreen() { stop(); }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
  // Empty when no server could be started.
  const std::string& display() const { return m_display; }

 private:
  void stop() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
  }
  pid_t m_pid = -1;
  std::string m_display;
};

// The levels the window plays, with level select between them: the costliest
// to draw (6's turning aircraft, 19's vehicle) and a few ordinary ones.
// Runs the game muted in a window on `screen` with the given renderer and
// arguments, and reads back its frame stats.
ProcessResult playInWindow(const VirtualScreen& screen, const ScratchDir& dir,
                           const std::string& renderer, const std::vector<std::string>& args,
                           std::vector<FrameLine>& stats) {
  std::vector<std::string> argv = {binDir() + "/rookwarden", "--mute", "--renderer", renderer};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string statsFile = dir.path("frames.txt");
  argv.insert(argv.end(), {"--settings", dir.path("s.ini"), "--frame-stats", statsFile});
  ProcessResult r = runProcess(argv, "", dir.path("err.txt"),
                               {"DISPLAY=" + screen.display(), "SDL_AUDIODRIVER=dummy"});
  if (r.error.empty()) stats = readFrameStats(statsFile);
  return r;
}

constexpr int kWindowLevels[] = {6, 9, 20, 5, 19};

void windowPlay(benchmark::State& state, const std::string& renderer, int width, int height) {
  for (auto _ : state) {
    VirtualScreen screen;
    if (screen.display().empty()) {
      state.SkipWithError("Xvfb could not be started (is it installed?)");
      return;
    }
    ScratchDir dir("window");
    std::string script;
    for (int level : kWindowLevels) {
      if (!fs::exists(solutionPath(level))) continue;
      script += readFile(solutionPath(level)) + "\nlevel 0\nwait 1\n";
    }
    writeFile(dir.path("play.txt"), script);
    std::vector<FrameLine> stats;
    const ProcessResult r =
        playInWindow(screen, dir, renderer,
                     {"--frame", std::to_string(width) + "x" + std::to_string(height), "--script",
                      dir.path("play.txt")},
                     stats);
    if (!r.error.empty() || stats.empty()) {
      state.SkipWithError(r.error.empty() ? "no frame stats were written" : r.error.c_str());
      return;
    }
    // The launch frame (start-up, the first screen built twice over: the
    // intro, then the script's first level) is the first-frame figure's;
    // late frames are counted in play.
    const std::int64_t firstEndNs = stats.front().endNs;
    const std::int64_t frames = std::int64_t(stats.size());
    std::int64_t late = 0;
    double maxMs = 0;
    for (std::size_t i = 1; i < stats.size(); ++i) {
      const double ms = double(stats[i].wallNs) * 1e-6;
      if (ms > 1000.0 / 60) ++late;
      maxMs = std::max(maxMs, ms);
    }
    const double gameSeconds = double(frames) / 60;
    state.SetIterationTime(double(r.wallNs) * 1e-9);
    state.counters["cpu_per_game_s"] = (r.userSeconds + r.systemSeconds) / gameSeconds;
    state.counters["peak_mib"] = double(r.maxResidentKb) / 1024;
    state.counters["late_frames"] = double(late);
    state.counters["frames"] = double(frames);
    state.counters["first_frame_ms"] = double(firstEndNs - r.spawnNs) * 1e-6;
    state.counters["max_ms_after_first"] = maxMs;
  }
}

// The server every start-up launch goes to, started and settled once for
// all of them. Its socket appears before it has finished starting, and its
// first client waits for the rest: with a server started for each launch
// (as each repetition did), every launch timed that wait, about 50 ms,
// besides the game's own start. One launch, not timed, sees it through.
const VirtualScreen& settledScreen(const ScratchDir& dir) {
  static VirtualScreen screen;
  static bool settled = false;
  if (!settled && !screen.display().empty()) {
    settled = true;
    std::vector<FrameLine> ignored;
    playInWindow(screen, dir, "software", {"--script", dir.path("first-frame.txt")}, ignored);
  }
  return screen;
}

// Launch to the end of the first frame of a plain start (the intro), in a
// 960x640 window: one launch a repetition, on a server already running.
void windowFirstFrame(benchmark::State& state, const std::string& renderer) {
  ScratchDir dir("window-start");
  writeFile(dir.path("first-frame.txt"), "frames 1\nquit\n");
  const VirtualScreen& screen = settledScreen(dir);
  if (screen.display().empty()) {
    state.SkipWithError("Xvfb could not be started (is it installed?)");
    return;
  }
  for (auto _ : state) {
    std::vector<FrameLine> stats;
    const ProcessResult r =
        playInWindow(screen, dir, renderer, {"--script", dir.path("first-frame.txt")}, stats);
    if (!r.error.empty() || stats.empty()) {
      state.SkipWithError(r.error.empty() ? "no frame stats were written" : r.error.c_str());
      return;
    }
    const std::int64_t endNs = stats.front().endNs;
    state.SetIterationTime(double(endNs - r.spawnNs) * 1e-9);
    state.counters["first_frame_ms"] = double(endNs - r.spawnNs) * 1e-6;
  }
}

}  // namespace

void registerWindowFigures(const RunPlan& plan) {
  for (const char* renderer : {"auto", "gpu"})
    benchmark::RegisterBenchmark((std::string("WindowStart/") + renderer).c_str(), windowFirstFrame,
                                 renderer)
        ->Iterations(1)
        // A launch takes a fraction of a second: enough of them for a
        // median that a busy moment does not move.
        ->Repetitions(std::max(9, plan.runs))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (const char* renderer : {"auto", "gpu"})
    for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
      const std::string name =
          std::string("Window/") + renderer + "/" + std::to_string(w) + "x" + std::to_string(h);
      benchmark::RegisterBenchmark(name.c_str(), windowPlay, renderer, w, h)
          ->Iterations(1)
          // A run plays about a minute and a half in real time: one run by
          // default, more only when many are asked for.
          ->Repetitions(std::max(1, plan.heavyRuns / 3))
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
