// soak: leaves every screen running on its own for a long stretch of game
// time (an hour by default: the intro, level select, each level with its
// animations, the ending) and checks that memory stays flat: the heap and
// the resident size do not grow once the screen has settled, and none of
// the engine's or the game's counts (nodes, actions, timers, textures,
// animations, bodies, sound cues) climbs past what it reached early on.
//
//   soak --exe ROOKWARDEN --work DIR [--seconds 3600] [--jobs N]
//
// Each screen runs headless without drawing and writes --memory-stats; the
// table of figures is printed whatever the outcome.
#include "Process.h"
#include "ScreenScripts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace reliability;

namespace {

// Columns of --memory-stats after the game time: rss_kb heap_kb, then the counts.
constexpr const char* kCounts[] = {"nodes",   "actions", "timers", "textures", "animations",
                                   "pending", "bodies",  "cues",   "hints",    "blocks"};
constexpr std::size_t kCountColumns = std::size(kCounts);
// Growth allowed after the screen has settled: the allocator's own slack.
constexpr long kHeapSlackKb = 64;
constexpr long kResidentSlackKb = 1024;
constexpr double kSettledSeconds = 600;

struct Sample {
  double seconds = 0;
  long residentKb = 0, heapKb = 0;
  long counts[kCountColumns] = {};
};

struct Screen {
  int screen;
  std::string statsFile;
  int status = -1;
  std::vector<Sample> samples;
};

std::string name(int screen) {
  if (screen == kIntro) return "intro";
  if (screen == 0) return "level select";
  if (screen == kLastScreen) return "ending";
  return "level " + std::to_string(screen);
}

std::vector<Sample> readStats(const std::string& file) {
  std::vector<Sample> out;
  std::istringstream in(readFile(file));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Sample s;
    words >> s.seconds >> s.residentKb >> s.heapKb;
    for (long& c : s.counts) words >> c;
    if (words) out.push_back(s);
  }
  return out;
}

// The sample nearest after the given game time.
const Sample& at(const std::vector<Sample>& samples, double seconds) {
  for (const Sample& s : samples)
    if (s.seconds >= seconds) return s;
  return samples.back();
}

// Problems with one screen's run, or "".
std::string judge(const Screen& s, double seconds) {
  if (s.status != 0) return "exit status " + std::to_string(s.status);
  if (s.samples.size() < 3) return "too few samples";
  if (s.samples.back().seconds + 1 < seconds) return "the run stopped early";
  const double settled = std::min(kSettledSeconds, seconds / 2);
  const Sample& early = at(s.samples, settled);
  const Sample& last = s.samples.back();
  std::string why;
  if (last.heapKb - early.heapKb > kHeapSlackKb)
    why += " heap grew " + std::to_string(last.heapKb - early.heapKb) + " kB;";
  if (last.residentKb - early.residentKb > kResidentSlackKb)
    why += " resident size grew " + std::to_string(last.residentKb - early.residentKb) + " kB;";
  for (std::size_t c = 0; c < kCountColumns; ++c) {
    long earlyMax = 0, lateMax = 0;
    for (const Sample& x : s.samples) {
      long& most = x.seconds <= settled ? earlyMax : lateMax;
      most = std::max(most, x.counts[c]);
    }
    if (lateMax > earlyMax)
      why += std::string(" ") + kCounts[c] + " climbed from " + std::to_string(earlyMax) + " to " +
             std::to_string(lateMax) + ";";
  }
  return why;
}

}  // namespace

int main(int argc, char** argv) {
  std::string exe, work;
  double seconds = 3600;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--exe")
      exe = value;
    else if (flag == "--work")
      work = value;
    else if (flag == "--seconds")
      seconds = std::atof(value.c_str());
    else if (flag == "--jobs")
      jobs = unsigned(std::max(1, std::atoi(value.c_str())));
    else {
      std::cerr << "soak: unknown option " << flag << "\n";
      return 2;
    }
  }
  if (exe.empty() || work.empty() || seconds <= 0) {
    std::cerr << "usage: soak --exe ROOKWARDEN --work DIR [--seconds S] [--jobs N]\n";
    return 2;
  }
  fs::create_directories(work);
  std::vector<Screen> screens;
  for (int s = kFirstScreen; s <= kLastScreen; ++s) screens.push_back({s, "", -1, {}});

  // A few at a time; each screen is one process.
  std::vector<std::pair<pid_t, Screen*>> running;
  auto reap = [&] {
    auto [pid, screen] = running.front();
    running.erase(running.begin());
    screen->status = waitFor(pid);
    screen->samples = readStats(screen->statsFile);
  };
  char wait[64];
  std::snprintf(wait, sizeof wait, "wait %.3f\n", seconds);
  for (Screen& s : screens) {
    const std::string base = work + "/soak-" + std::to_string(s.screen + 1);
    s.statsFile = base + ".txt";
    writeFile(
        base + ".script",
        (s.screen == kIntro ? std::string() : "level " + std::to_string(s.screen) + "\n") + wait);
    fs::remove(base + ".ini");
    Launch l;
    l.args = {exe,        "--no-render",    "--settings",     base + ".ini",
              "--script", base + ".script", "--memory-stats", s.statsFile};
    l.stderrFile = base + ".err";
    if (running.size() >= jobs) reap();
    running.emplace_back(start(l), &s);
  }
  while (!running.empty()) reap();

  int failures = 0;
  std::printf("%-13s %9s %9s %9s %9s %6s %7s %6s %8s %6s %5s\n", "screen", "rss kB", "rss +kB",
              "heap kB", "heap +kB", "nodes", "actions", "timers", "textures", "bodies", "cues");
  for (const Screen& s : screens) {
    const std::string why = judge(s, seconds);
    if (s.samples.empty()) {
      std::printf("%-13s no samples (%s)\n", name(s.screen).c_str(), why.c_str());
      ++failures;
      continue;
    }
    const Sample& first = s.samples.front();
    const Sample& last = s.samples.back();
    std::printf("%-13s %9ld %9ld %9ld %9ld %6ld %7ld %6ld %8ld %6ld %5ld%s%s\n",
                name(s.screen).c_str(), last.residentKb, last.residentKb - first.residentKb,
                last.heapKb, last.heapKb - first.heapKb, last.counts[0], last.counts[1],
                last.counts[2], last.counts[3], last.counts[6], last.counts[7],
                why.empty() ? "" : "  FAIL:", why.c_str());
    failures += why.empty() ? 0 : 1;
  }
  std::printf(
      "%.0f s of game time on each of %zu screens; growth is from the first sample"
      " (1 s) to the last; %d failures\n",
      seconds, screens.size(), failures);
  return failures == 0 ? 0 : 1;
}
