// The engine's overhead over bare Box2D: the game playing a level against a
// bare copy of its world taking the very same steps, with the level's own
// body changes carried out on it between them (see WorldReplay.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Figures.h"
#include "Game.h"
#include "WorldReplay.h"

namespace bench {

namespace {

constexpr int kOverheadSeconds = 5;
constexpr int kFramesPerSecond = 60;

struct OverheadCase {
  int level;
  bool scripted;   // played through its winning script, else left untouched
  int warmFrames;  // frames played before measuring, after the level's first (settling included)
  const char* what;
};
constexpr OverheadCase kOverheadCases[] = {
    {4, false, 0, "18 loose blocks, untouched"},
    {6, false, 0, "18 loose blocks, untouched"},
    {7, true, 0, "the helicopter kept up by its winning script"},
    {13, false, 0, "three balls thrown up by springs, untouched"},
    {18, false, 1799, "ten sheep, untouched, after 30 game s"},
    {19, true, 0, "its winning script: planks taken away, the hero walked down"},
};

// The game's own contact filter lets every pair collide; the bare copy keeps
// that rule without calling into the game.
struct CollideAll : b2ContactFilter {
  bool ShouldCollide(b2Fixture*, b2Fixture*) override { return true; }
};
CollideAll g_collideAll;

// One run of the level, up to the moment measuring starts.
class LevelRun {
 public:
  bool start(const OverheadCase& c, std::string& why) {
    m_case = c;
    if (c.scripted) {
      m_script.emplace();
      if (!m_script->start(m_game, c.level, why)) return false;
      // The script's first frame builds the level.
      m_script->frames(1);
    } else {
      m_game.gotoScreen(c.level);
      // The level's first frame frees the screen before it, a cost of the
      // screen change that bare Box2D has no part in: it is left out, as
      // the scripted levels leave out the frame that builds them.
      m_game.frames(1);
    }
    // The rest of the screen change is left out too: the new screen's slide
    // (the old one's still under it, freed at its end) and the heap handed
    // back some frames later. Those frames count towards the warm-up.
    const int settled = settleScreenChange();
    frames(std::max(0, c.warmFrames - settled));
    if (!playing()) {
      why = "level " + std::to_string(c.level) + " has no world or ended while warming up";
      return false;
    }
    return true;
  }
  // Plays on until the screen change is over; the frames it took.
  int settleScreenChange() {
    constexpr int kAtMost = 2 * kFramesPerSecond;
    const engine::Director& director = engine::Director::instance();
    int n = 0;
    while (n < kAtMost && director.isSettlingScreenChange()) {
      frames(1);
      ++n;
    }
    return n;
  }
  void frames(int n) {
    if (m_script)
      m_script->frames(n);
    else
      m_game.frames(n);
  }
  HelloWorld* layer() const { return m_game.layer(); }
  b2World* world() const { return layer() ? layer()->m_pB2World.get() : nullptr; }
  bool playing() const {
    return world() && layer()->isScheduled(HelloWorld::tickKey(m_case.level));
  }
  // Takes the world away from the game (which is then torn down without
  // touching it again). Replays are deterministic, so this is the very world
  // another run of the level has at the same moment, down to contacts,
  // warm-start impulses and sleep timers.
  std::unique_ptr<b2World> takeWorld() {
    std::unique_ptr<b2World> world = std::move(layer()->m_pB2World);
    world->SetContactListener(nullptr);
    world->SetContactFilter(&g_collideAll);
    return world;
  }

 private:
  OverheadCase m_case{};
  Game m_game;  // nothing drawn: the shell's --no-render
  std::optional<Game::Script> m_script;
};

std::unique_ptr<b2World> levelWorld(const OverheadCase& c, std::string& why) {
  LevelRun run;
  if (!run.start(c, why)) return nullptr;
  return run.takeWorld();
}

// The runs made for the recording and the copy leave many small blocks
// freed, which the allocator gathers up at the next large request: one of
// Box2D's, in whichever of the two measured worlds asks first (the game's).
// Gathered now, neither pays for the bench's own set-up.
void settleHeap() {
  // A request beyond the small sizes makes glibc gather its freed blocks.
  constexpr std::size_t kLargeRequest = 4096;
  void* volatile block = std::malloc(kLargeRequest);  // kept: not optimised away
  std::free(block);
}

int countDynamicBodies(const b2World& world) {
  int n = 0;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) ++n;
  return n;
}

struct WatchSteps {
  explicit WatchSteps(HelloWorld::WorldStepWatcher* w) { HelloWorld::s_pStepWatcher = w; }
  ~WatchSteps() { HelloWorld::s_pStepWatcher = nullptr; }
};

// What the game's world goes through in each whole game second of play
// while the level's tick runs: ends[k] is the number of steps after k + 1.
struct Recording {
  std::vector<StepRecord> steps;
  std::vector<std::size_t> ends;
  std::string why;
};

Recording record(const OverheadCase& c) {
  Recording out;
  std::unique_ptr<b2World> shadow = levelWorld(c, out.why);
  if (!shadow) return out;
  LevelRun run;
  if (!run.start(c, out.why)) return out;
  StepRecorder recorder(std::move(shadow));
  {
    WatchSteps watching(&recorder);
    for (int s = 0; s < kOverheadSeconds; ++s) {
      run.frames(kFramesPerSecond);
      if (!run.playing()) break;
      out.ends.push_back(recorder.steps().size());
    }
  }
  if (!recorder.faithful()) out.why = recorder.why();
  out.steps = recorder.steps();
  return out;
}

std::size_t changesIn(const std::vector<StepRecord>& steps, std::size_t end) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < end; ++i) n += steps[i].changes.size();
  return n;
}

std::string describeSteps(const Recording& r, int seconds) {
  if (r.steps.empty()) return "";
  const StepRecord& s = r.steps.front();
  char text[96];
  std::snprintf(text, sizeof text, "%.0f Step(%g, %d, %d) a game s",
                double(r.ends[std::size_t(seconds) - 1]) / seconds, double(s.dt),
                s.velocityIterations, s.positionIterations);
  return text;
}

void overhead(benchmark::State& state, OverheadCase c) {
  for (auto _ : state) {
    Recording rec = record(c);
    if (!rec.why.empty()) {
      state.SkipWithError(rec.why.c_str());
      return;
    }
    if (rec.ends.empty()) {
      state.SkipWithError("the level ended within its first second");
      return;
    }
    std::string why;
    std::unique_ptr<b2World> bare = levelWorld(c, why);
    if (!bare) {
      state.SkipWithError(why.c_str());
      return;
    }
    const int moving = countDynamicBodies(*bare);
    LevelRun game;
    if (!game.start(c, why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    const bool identicalAtStart = sameState(*game.world(), *bare);
    StepReplay replay(*bare);
    settleHeap();
    // Game and copy take turns, one game second each, so both see the same
    // machine (clock speed, caches, other load) throughout; each is compared
    // with the other at the end of the last second both played.
    std::int64_t gameNs = 0, bareNs = 0;
    int seconds = 0;
    std::vector<std::pair<b2Vec2, float>> gameAtEnd;
    for (std::size_t from = 0; std::size_t(seconds) < rec.ends.size(); ++seconds) {
      std::int64_t t = threadCpuNs();
      game.frames(kFramesPerSecond);
      gameNs += threadCpuNs() - t;
      if (!game.playing()) break;  // cannot happen in a deterministic replay
      gameAtEnd = placesOf(*game.world());
      const std::size_t to = rec.ends[std::size_t(seconds)];
      t = threadCpuNs();
      replay.play(rec.steps, from, to);
      bareNs += threadCpuNs() - t;
      from = to;
    }
    if (seconds == 0) {
      state.SkipWithError("the level ended within its first second");
      return;
    }
    const bool identicalAtEnd = gameAtEnd == placesOf(*bare);
    state.SetIterationTime(double(gameNs) * 1e-9);
    state.counters["ratio"] = double(gameNs) / double(bareNs);
    state.counters["game_us_per_s"] = double(gameNs) / 1e3 / seconds;
    state.counters["bare_us_per_s"] = double(bareNs) / 1e3 / seconds;
    state.counters["seconds"] = seconds;
    state.counters["dynamic_bodies"] = moving;
    const std::size_t changes = changesIn(rec.steps, rec.ends[std::size_t(seconds) - 1]);
    state.counters["body_changes"] = double(changes);
    std::string label = std::string(c.what) + ", " + std::to_string(moving) + " moving bodies, " +
                        std::to_string(seconds) + " game s, " + describeSteps(rec, seconds) + ", " +
                        std::to_string(changes) + " body changes by the level replayed";
    if (!identicalAtStart)
      label += ", copy differs from the game's world at the start";
    else if (!identicalAtEnd)
      label += ", copy drifts from the game's world";
    else
      label += ", copy still identical at the end";
    state.SetLabel(label);
  }
}

}  // namespace

std::vector<int> overheadLevels() {
  std::vector<int> out;
  for (const OverheadCase& c : kOverheadCases) out.push_back(c.level);
  return out;
}

void registerOverheadFigures(const RunPlan& plan) {
  for (const OverheadCase& c : kOverheadCases) {
    benchmark::RegisterBenchmark(("Overhead/" + screenName(c.level)).c_str(), overhead, c)
        ->Iterations(1)
        ->Repetitions(plan.runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
