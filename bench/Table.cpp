/*
 * Gathers benchmark runs as they are reported and turns them into a Markdown table of figures set
 * against their targets. ReportRuns files each run under its benchmark's name; once the runs are
 * in, printTable looks figures up by those same names, and a Builder reduces each to the median of
 * one counter, a verdict and a note on how it was measured. The benchmark and counter names
 * written here must therefore match those the benchmarks register and set, or the row reads "not
 * run" or shows a median of 0.
 */
#include "Table.h"

#include <cstdio>
#include <functional>
#include <optional>

#include "Figures.h"
#include "Stats.h"
#include "levels/LevelList.h"

namespace bench {

// Called by the benchmark library as results come in. Repetitions of a benchmark share a function
// name, so they collect in one Figure.
void TableReporter::ReportRuns(const std::vector<Run>& report) {
  ConsoleReporter::ReportRuns(report);
  for (const Run& run : report) {
    // With repetitions the library also reports aggregates such as mean and standard deviation;
    // counted as runs they would distort the medians and the run count.
    if (run.run_type != Run::RT_Iteration) continue;
    Figure& f = m_figures[run.run_name.function_name];
    // A failed run leaves only its message, the latest replacing any before it. The message is
    // shown only if the figure has no good run at all.
    if (run.error_occurred)
      f.error = run.error_message;
    else
      f.runs.push_back(run);
  }
}

namespace {

using Figure = TableReporter::Figure;

// The format must take exactly one double; text beyond 63 characters is cut off.
std::string fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Runs without the counter are passed over, so the result can be shorter than the list of runs, or
// empty.
std::vector<double> counter(const Figure& f, const std::string& name) {
  std::vector<double> out;
  for (const auto& run : f.runs) {
    auto it = run.counters.find(name);
    if (it != run.counters.end()) out.push_back(it->second.value);
  }
  return out;
}

// With an even number of runs this can be a value that no run had; without any values it is 0.
double medianOf(const Figure& f, const std::string& name) { return median(counter(f, name)); }

// The run whose counter is the median (for details that go with it).
const benchmark::BenchmarkReporter::Run* medianRun(const Figure& f, const std::string& name) {
  // Picks the run closest to the median, the earlier one on a tie. Values 5, 7, 6, 9 have the
  // median 6.5; 7 and 6 are equally near, and the run with 7 is returned because it came first.
  // Null if no run has the counter.
  const double m = medianOf(f, name);
  const benchmark::BenchmarkReporter::Run* best = nullptr;
  double bestGap = 0;
  for (const auto& run : f.runs) {
    auto it = run.counters.find(name);
    if (it == run.counters.end()) continue;
    const double gap = std::abs(it->second.value - m);
    if (!best || gap < bestGap) best = &run, bestGap = gap;
  }
  return best;
}

// Values 1.04, 1.02 and 1.07 with "%.2f" give "3 runs, median, spread 1.02–1.07".
std::string spread(const Figure& f, const std::string& name, const char* format) {
  std::vector<double> v = counter(f, name);
  if (v.empty()) return "";
  auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return std::to_string(v.size()) + (v.size() == 1 ? " run" : " runs") + ", median, spread " +
         fmt(format, *lo) + "–" + fmt(format, *hi);
}

// The finished text of one table line, cell by cell in column order.
struct Row {
  std::string figure, measured, target, met, how;
};

// Which side of the target passes; a value equal to the target passes either way. None gives a row
// without a verdict.
enum class Goal { AtMost, AtLeast, None };

// Rows are printed in the order they were added. Only a reference to the reporter is held, so it
// must outlive the builder.
class Builder {
 public:
  explicit Builder(const TableReporter& r) : m_results(r) {}

  // Null if no run of that benchmark, good or failed, was reported.
  const Figure* find(const std::string& name) const {
    auto it = m_results.figures().find(name);
    return it == m_results.figures().end() ? nullptr : &it->second;
  }

  // One row from the median of a counter.
  void add(const std::string& figure, const std::string& bench, const std::string& name,
           const char* format, const std::string& unit, Goal goal, double target,
           const std::string& targetText, const std::function<std::string(const Figure&)>& how) {
    Row row;
    row.figure = figure;
    row.target = targetText;
    const Figure* f = find(bench);
    // Three cases: no run reported, only failed runs, or at least one good run. Only the last
    // calls `how`, so the callbacks can count on a run being there.
    if (!f) {
      row.measured = "not run";
      row.met = "—";
      row.how = "filtered out";
    } else if (f->runs.empty()) {
      row.measured = "skipped";
      row.met = "—";
      row.how = f->error;
    } else {
      const double m = medianOf(*f, name);
      row.measured = fmt(format, m) + unit;
      // The verdict uses the unrounded median: 1.104 against a limit of 1.10 prints as "1.10" and
      // is still a "**no**".
      if (goal == Goal::None)
        row.met = "—";
      else
        row.met = (goal == Goal::AtMost ? m <= target : m >= target) ? "yes" : "**no**";
      row.how = spread(*f, name, format) + "; " + how(*f);
    }
    m_rows.push_back(row);
  }

  void print(std::ostream& out) const {
    out << "| Figure | Measured | Target | Met? | How measured |\n";
    out << "|---|---|---|---|---|\n";
    for (const Row& r : m_rows)
      out << "| " << r.figure << " | " << r.measured << " | " << r.target << " | " << r.met << " | "
          << r.how << " |\n";
  }

 private:
  const TableReporter& m_results;
  std::vector<Row> m_rows;
};

// The first run's label stands for the whole figure.
std::string label(const Figure& f) { return f.runs.empty() ? "" : f.runs.front().report_label; }

}  // namespace

void printTable(const TableReporter& results, std::ostream& out) {
  Builder b(results);

  // The ratio is the game's CPU time over that of the bare world: 5500 µs against 5000 µs is 1.10,
  // just within the limit.
  for (int level : overheadLevels()) {
    const std::string bench = "Overhead/" + screenName(level);
    b.add("Engine overhead per game second, level " + std::to_string(level) + " (no rendering)",
          bench, "ratio", "%.2f", "×", Goal::AtMost, 1.10, "≤ 1.10", [](const Figure& f) {
            return label(f) + "; thread CPU of 60 game frames (touches, timers, the level " +
                   "tick with its world steps and sprite sync, level checks, actions, the " +
                   "frame's safe point) ÷ the same Box2D steps on a bare copy of the world " +
                   "(the same level played again and its world taken), the level's own body " +
                   "changes made on it between steps, the two taking turns each game second; " +
                   "game " + fmt("%.0f", medianOf(f, "game_us_per_s")) + " µs vs bare " +
                   fmt("%.0f", medianOf(f, "bare_us_per_s")) + " µs per game s";
          });
  }

  // Speed is game seconds over wall seconds, at 60 frames a game second: 1,200,000 frames are
  // 20,000 s, and replayed in 16 s they make 1250×.
  b.add("Replay speed, headless (frames drawn on demand)", "ReplaySpeed", "speed", "%.0f", "×",
        Goal::AtLeast, 1000, "≥ 1000×", [](const Figure& f) {
          return label(f) + "; game seconds (" + fmt("%.1f", medianOf(f, "game_s")) +
                 " s) ÷ wall time of the whole `rookwarden --headless --solve all` process (" +
                 fmt("%.2f", medianOf(f, "wall_s")) + " s), no screenshot asked for";
        });
  // Taken from the same runs as the row above, so filtering out ReplaySpeed empties both.
  b.add("Peak resident memory, headless (frames drawn on demand)", "ReplaySpeed", "peak_mb", "%.1f",
        " MB", Goal::AtMost, 32, "≤ 32 MB", [](const Figure& f) {
          return label(f) +
                 "; peak resident memory (VmHWM) of the same `rookwarden --headless --solve all` "
                 "process";
        });
  b.add("Replay speed (headless, no rendering)", "ReplaySpeedNoRender", "speed", "%.0f", "×",
        Goal::AtLeast, 500, "≥ 500×", [](const Figure& f) {
          return label(f) + "; game seconds (" + fmt("%.1f", medianOf(f, "game_s")) +
                 " s) ÷ wall time of the whole `rookwarden --headless --no-render --solve all` " +
                 "process (" + fmt("%.2f", medianOf(f, "wall_s")) + " s)";
        });

  // The busiest screen: the one whose typical frame costs the most to draw.
  std::string busiest;
  // Below any real time, so the first screen measured always takes the lead, even at 0 ms.
  double busiestP50 = -1, worstP99 = -1;
  std::string worstP99Screen;
  for (int screen = -1; screen <= levels::kEndingScreen; ++screen) {
    const std::string name = "FrameCost/" + screenName(screen);
    const Figure* f = b.find(name);
    // Screens that were filtered out or failed take no part in either comparison.
    if (!f || f->runs.empty()) continue;
    const double p50 = medianOf(*f, "p50_ms"), p99 = medianOf(*f, "p99_ms");
    // The two maxima are tracked apart, since the screen with the dearest typical frame need not
    // be the one with the worst p99.
    if (p50 > busiestP50) busiestP50 = p50, busiest = name;
    if (p99 > worstP99) worstP99 = p99, worstP99Screen = screenName(screen);
  }
  // With no screen measured, a real benchmark name is still looked up, so the rows can say "not
  // run" or give that benchmark's error.
  if (busiest.empty()) busiest = "FrameCost/intro";
  const std::string busiestScreen = busiest.substr(busiest.find('/') + 1);
  // Shared by the p50 and p99 rows. It refers to locals of this function, which is sound because
  // add calls it before returning.
  auto frameHow = [&](const Figure& f) {
    return "busiest screen " + busiestScreen + " (" + label(f) + ", up to " +
           fmt("%.0f", medianOf(f, "max_quads")) + " quads); thread CPU from the frame's " +
           "start to its present, SDL software renderer, 960 x 640, every frame after the " +
           "screen's first second (" + fmt("%.0f", medianOf(f, "frames")) + " frames a run)";
  };
  b.add("Frame cost p50 (software renderer, 960 x 640)", busiest, "p50_ms", "%.2f", " ms",
        Goal::None, 0, "—", frameHow);
  // The verdict is on the busiest screen's p99; the worst p99 of all the screens appears only in
  // the note.
  b.add("Frame cost p99 (software renderer, 960 x 640)", busiest, "p99_ms", "%.2f", " ms",
        Goal::AtMost, 3, "≤ 3 ms", [&](const Figure& f) {
          return frameHow(f) + "; worst p99 of all 23 screens: " + fmt("%.2f", worstP99) + " ms (" +
                 worstP99Screen + ")";
        });

  // Each run's value is its own longest frame, and the row shows the median of those, not the
  // longest over all runs.
  b.add("Longest frame over every winning script (software renderer, 960 x 640)", "LongestFrame",
        "max_ms", "%.1f", " ms", Goal::AtMost, 8, "≤ 8 ms", [](const Figure& f) {
          // Frame number, screen and CPU time are read from one run: separate medians of them
          // could describe a frame that never occurred. The at() calls throw on a missing counter,
          // so the benchmark must set these along with max_ms.
          const auto* run = medianRun(f, "max_ms");
          std::string where;
          if (run) {
            const double screen = run->counters.at("screen").value;
            where = "frame " + fmt("%.0f", run->counters.at("frame").value) + " on " +
                    screenName(int(screen)) +
                    (run->counters.at("screen_change").value > 0 ? " (a screen change)" : "") +
                    ", " + fmt("%.1f", run->counters.at("max_cpu_ms").value) + " ms CPU";
          }
          return label(f) + "; wall time of each pass of the frame loop (script step, touches, " +
                 "update, render) from `rookwarden --headless --draw-every-frame --solve all " +
                 "--frame-stats`; " + "worst " + where + "; p99 " +
                 fmt("%.2f", medianOf(f, "p99_ms")) + " ms over " +
                 fmt("%.0f", medianOf(f, "frames")) + " frames; the launch frame (the intro " +
                 "built, then level 1 over it) is the start-up figures' and left out: " +
                 fmt("%.1f", medianOf(f, "launch_ms")) + " ms";
        });

  // The time runs from just before the launch to the frame's end stamp, so it includes creating
  // and loading the process.
  b.add("Start-up to the intro's first frame (headless)", "StartUp", "first_frame_ms", "%.0f",
        " ms", Goal::AtMost, 250, "≤ 250 ms", [](const Figure& f) {
          return "launch to the end of the first drawn frame of `rookwarden --headless` (its " +
                 std::string("clock against the frame's CLOCK_MONOTONIC stamp); whole process ") +
                 "with exit " + fmt("%.0f", medianOf(f, "process_ms")) + " ms";
        });
  // With Goal::None the target of 0 is never compared; only the text is shown.
  b.add("Start-up with sound (window build, SDL dummy video and audio)", "StartUpWithSound",
        "first_frame_ms", "%.0f", " ms", Goal::None, 0, "— (for reference)", [](const Figure&) {
          return std::string("as above without --headless: SDL_mixer decodes the 22 preloaded ") +
                 "effects and the intro's music";
        });

  // Apart from the ReplaySpeed memory row because here every frame is drawn, with a higher limit
  // to match.
  b.add("Peak resident memory over every winning script, every frame drawn", "PeakMemory",
        "peak_mb", "%.1f", " MB", Goal::AtMost, 100, "≤ 100 MB", [](const Figure& f) {
          return label(f) +
                 "; peak resident memory (VmHWM) of `rookwarden --solve all --headless " +
                 "--draw-every-frame`";
        });
  // The window under Xvfb (no GPU): the game's own choice, and the GPU
  // renderer (OpenGL on the CPU there) for reference.
  const std::string play =
      "levels 6, 9, 20, 5 and 19 through their winning scripts, level "
      "select between, `--mute`, under Xvfb 2048x1200x24 with no GPU";
  // Both passes add the same four rows. Only "auto" is held to the targets; for "gpu" the goal
  // becomes None, so the numbers passed as targets go unused.
  for (const char* renderer : {"auto", "gpu"}) {
    const bool ours = std::string(renderer) == "auto";
    const std::string which = ours ? "" : ", GPU renderer for reference";
    b.add("Window 960x640, process CPU per game second" + which,
          std::string("Window/") + renderer + "/960x640", "cpu_per_game_s", "%.3f", " s",
          ours ? Goal::AtMost : Goal::None, 0.08, ours ? "≤ 0.08 s" : "—", [&](const Figure& f) {
            return "user + system CPU of the whole process ÷ game seconds (" +
                   fmt("%.0f", medianOf(f, "frames")) + " frames); " + play;
          });
    // A limit of 0 applies to the median, not to every run: 0, 0 and 2 late frames have the median
    // 0 and pass.
    b.add("Window 1920x1080, frames over 16.7 ms" + which,
          std::string("Window/") + renderer + "/1920x1080", "late_frames", "%.0f", "",
          ours ? Goal::AtMost : Goal::None, 0, ours ? "0" : "—", [&](const Figure& f) {
            return "wall time of each pass of the frame loop over " +
                   fmt("%.0f", medianOf(f, "frames")) + " frames (the pacing sleep left out; " +
                   "the launch frame is the first-frame figure's); longest " +
                   fmt("%.1f", medianOf(f, "max_ms_after_first")) + " ms; " + play;
          });
    // Comes from a benchmark of its own, whose name carries no window size.
    b.add("Window, first frame after launch" + which, std::string("WindowStart/") + renderer,
          "first_frame_ms", "%.0f", " ms", ours ? Goal::AtMost : Goal::None, 60,
          ours ? "≤ 60 ms" : "—", [&](const Figure&) {
            return std::string("launch to the end of the first frame (the intro) of ") +
                   "`rookwarden --mute` in a 960x640 window under Xvfb with no GPU, " +
                   "a script of one frame, one launch a run, all on one X server " +
                   "started and settled before them that does not reset between them";
          });
    // Read from the same 1920x1080 runs as the late frames.
    b.add("Window peak RSS, 1920x1080" + which, std::string("Window/") + renderer + "/1920x1080",
          "peak_mib", "%.0f", " MiB", ours ? Goal::AtMost : Goal::None, 90, ours ? "≤ 90 MiB" : "—",
          [&](const Figure&) {
            return "peak resident memory (VmHWM) of the whole process; " + std::string(play);
          });
  }

  // Builds the note for a figure that times a whole command. The returned function holds its own
  // copy of the text, so it does not depend on the caller's string.
  auto toolHow = [](const std::string& what) {
    return [what](const Figure& f) {
      // Dividing by four gives the least wall time that four cores could reach: 32 s of CPU is 8.0
      // s a core, however well the jobs are spread.
      const double cpu = medianOf(f, "cpu_s");
      return what + ": wall time; " + fmt("%.1f", cpu) + " s of CPU in all (" +
             fmt("%.1f", cpu / 4) + " s a core, the floor on four idle cores); load average " +
             fmt("%.1f", medianOf(f, "load")) + " when it started";
    };
  };
  b.add("Playtest: 20 levels × 100 jittered trials, 4 jobs", "Playtest", "wall_s", "%.1f", " s",
        Goal::AtMost, 10, "≤ 10 s",
        toolHow("`scripts/playtest all --trials 100 --jobs 4` on this build's game"));
  b.add("Whole test suite, 4 cores", "TestSuite", "wall_s", "%.0f", " s", Goal::AtMost, 60,
        "≤ 60 s", toolHow("`ctest -j 4` on the usual build tree (`build/`, with its tests)"));

  // The first ten changes are left out of the growth, so what they load does not count. The limit
  // of 2 MB over the remaining 190 is roughly 10 kB a change; memory that shrinks passes too.
  b.add("Resident memory growth, 10 → 200 screen changes", "ScreenChangeMemory", "growth_mb",
        "%.2f", " MB", Goal::AtMost, 2, "≤ 2 MB", [](const Figure& f) {
          return "RSS after 200 screen changes minus after 10 (" +
                 fmt("%.1f", medianOf(f, "rss_early_mb")) + " → " +
                 fmt("%.1f", medianOf(f, "rss_late_mb")) + " MB), level select and each level " +
                 "in turn, 40 frames each, software renderer, in a child process; heap in use " +
                 "grew " + fmt("%.2f", medianOf(f, "heap_growth_mb")) + " MB";
        });

  // Nothing is written until every row has been built.
  b.print(out);
}

}  // namespace bench
