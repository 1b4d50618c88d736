// Figures measured inside this process with the real game: the engine's
// overhead over a bare Box2D world, the software renderer's frame cost, and
// memory across screen changes (in a child, so nothing else has touched the
// heap first).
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

// ---- engine overhead -------------------------------------------------------

constexpr int kOverheadSeconds = 5;
constexpr int kStepsPerSecond = 100;  // the levels' 0.01 s tick
constexpr float kStep = 0.01f;

struct OverheadCase {
  int level;
  int warmTicks;  // level ticks run before measuring
  const char* what;
};
constexpr OverheadCase kOverheadCases[] = {
    {4, 0, "18 loose blocks"},
    {6, 0, "18 loose blocks"},
    {13, 0, "three bouncing balls"},
    {18, 3000, "ten sheep, after 3000 ticks"},
};

// The game's own contact filter lets every pair collide; the bare copy keeps
// that rule without calling into the game.
struct CollideAll : b2ContactFilter {
  bool ShouldCollide(b2Fixture*, b2Fixture*) override { return true; }
};
CollideAll g_collideAll;

// Plays the level for warmTicks of its tick and takes its world away from it
// (the game is then torn down without ever touching the world again). The
// replay is deterministic, so this world is the very world a second run of
// the level has at the same tick, down to contacts, warm-start impulses and
// sleep timers.
std::unique_ptr<b2World> levelWorld(int level, int warmTicks, std::string& why) {
  Game game;
  game.gotoScreen(level);
  // A level tick fires 100 times per game second at 60 frames a second.
  game.frames(warmTicks * 60 / kStepsPerSecond);
  HelloWorld* layer = game.layer();
  if (!layer || !layer->m_pB2World) {
    why = "level " + std::to_string(level) + " has no world";
    return nullptr;
  }
  std::unique_ptr<b2World> world = std::move(layer->m_pB2World);
  world->SetContactListener(nullptr);
  world->SetContactFilter(&g_collideAll);
  return world;
}

int countDynamicBodies(const b2World& world) {
  int n = 0;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) ++n;
  return n;
}

// True when both worlds hold the same bodies at exactly the same places.
bool sameState(const b2World& a, const b2World& b) {
  const b2Body* x = a.GetBodyList();
  const b2Body* y = b.GetBodyList();
  for (; x && y; x = x->GetNext(), y = y->GetNext()) {
    if (x->GetPosition() != y->GetPosition() || x->GetAngle() != y->GetAngle()) return false;
  }
  return !x && !y;
}

void overhead(benchmark::State& state, OverheadCase c) {
  for (auto _ : state) {
    std::string why;
    std::unique_ptr<b2World> bare = levelWorld(c.level, c.warmTicks, why);
    if (!bare) {
      state.SkipWithError(why.c_str());
      return;
    }
    const int moving = countDynamicBodies(*bare);
    if (moving == 0) {
      state.SkipWithError(
          ("level " + std::to_string(c.level) + " has no moving bodies yet (not written?)")
              .c_str());
      return;
    }
    Game game;  // nothing drawn: the shell's --no-render
    game.gotoScreen(c.level);
    game.frames(c.warmTicks * 60 / kStepsPerSecond);
    HelloWorld* layer = game.layer();
    if (!layer || !layer->m_pB2World) {
      state.SkipWithError("the level ended while warming up");
      return;
    }
    const bool identicalAtStart = sameState(*layer->m_pB2World, *bare);
    // Game and copy take turns, one game second each, so both see the same
    // machine (clock speed, caches, other load) throughout. A level that ends
    // by itself (a hero knocked down untouched) is measured up to its last
    // whole second of play.
    auto playing = [&] {
      return layer->m_pB2World && layer->isScheduled(HelloWorld::tickKey(c.level));
    };
    std::int64_t gameNs = 0, bareNs = 0;
    int seconds = 0;
    for (; seconds < kOverheadSeconds; ++seconds) {
      std::int64_t t = threadCpuNs();
      game.frames(60);
      const std::int64_t spent = threadCpuNs() - t;
      if (!playing()) break;
      gameNs += spent;
      t = threadCpuNs();
      for (int i = 0; i < kStepsPerSecond; ++i) bare->Step(kStep, 10, 10);
      bareNs += threadCpuNs() - t;
    }
    if (seconds == 0) {
      state.SkipWithError("the level ended within its first second");
      return;
    }
    const bool identicalAtEnd = layer->m_pB2World && sameState(*layer->m_pB2World, *bare);
    state.SetIterationTime(double(gameNs) * 1e-9);
    state.counters["ratio"] = double(gameNs) / double(bareNs);
    state.counters["game_us_per_s"] = double(gameNs) / 1e3 / seconds;
    state.counters["bare_us_per_s"] = double(bareNs) / 1e3 / seconds;
    state.counters["seconds"] = seconds;
    state.counters["dynamic_bodies"] = moving;
    std::string label = std::string(c.what) + ", " + std::to_string(moving) + " moving bodies, " +
                        std::to_string(seconds) + " game s";
    if (!identicalAtStart)
      label += ", copy differs from the game's world at the start";
    else if (!identicalAtEnd)
      label += ", copy drifts from the game's world (the level moves bodies itself)";
    else
      label += ", copy still identical at the end";
    state.SetLabel(label);
  }
}

// ---- frame cost ------------------------------------------------------------

constexpr int kSettleFrames = 60;  // the slide-in, and every first-time decode
constexpr int kShownFrames = 300;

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
      Game game(display.get());
      std::uint64_t shownFrom = game.frameNumber() + kSettleFrames;
      game.onEvent = [&](const std::string& line) {
        if (line.rfind("screen ", 0) == 0) shownFrom = game.frameNumber() + kSettleFrames;
      };
      auto sample = [&] {
        if (game.frameNumber() <= shownFrom) return;
        ms.push_back(double(display->lastFrameCpuNs()) * 1e-6);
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
constexpr int kEarlyChanges = 10;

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
    double early = -1, late = -1, heapEarly = -1, heapLate = -1;
    std::string key;
    double value = 0;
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
    state.SetIterationTime(double(r.wallNs) * 1e-9);
    state.counters["rss_early_mb"] = early / 1048576;
    state.counters["rss_late_mb"] = late / 1048576;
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
        screen = next % levels::kEndingScreen + 1;  // the levels, then the ending
        ++next;
      }
      game.gotoScreen(screen);
      game.frames(40);
      if (change == early) {
        std::printf("rss_early %lld\nheap_early %zu\n", static_cast<long long>(residentBytes()),
                    mallinfo2().uordblks);
      }
    }
    std::printf("rss_late %lld\nheap_late %zu\n", static_cast<long long>(residentBytes()),
                mallinfo2().uordblks);
  }
  return 0;
}

void registerInProcessFigures(const RunPlan& plan) {
  for (const OverheadCase& c : kOverheadCases) {
    char name[32];
    std::snprintf(name, sizeof name, "Overhead/level%02d", c.level);
    benchmark::RegisterBenchmark(name, overhead, c)
        ->Iterations(1)
        ->Repetitions(plan.runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  for (int screen = -1; screen <= levels::kEndingScreen; ++screen) {
    benchmark::RegisterBenchmark(("FrameCost/" + screenName(screen)).c_str(), frameCost, screen)
        ->Iterations(1)
        ->Repetitions(plan.runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ScreenChangeMemory", screenChangeMemory)
      ->Iterations(1)
      ->Repetitions(plan.heavyRuns)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
