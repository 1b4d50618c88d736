/*
 * Runs the real game inside the benchmark process and plays winning scripts against it. Game owns
 * the harness and, when given a SoftwareScreen, makes it the current renderer, which records the
 * CPU time and quad count of the frames drawn through it. Game::Script chains itself onto the
 * game's onEvent, so events reach the script runner first and then the earlier handler, while the
 * runner steers the game through Host. Lifetimes nest: the script must go before the game, and the
 * game before the screen.
 */
#include "Game.h"

#include <engine_sdl/SdlMedia.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "GameHarness.h"
#include "SceneTargets.h"
#include "Script.h"
#include "ScriptLoad.h"
#include "ScriptRunner.h"
#include "app/GameHooks.h"
#include "levels/LevelList.h"

namespace fs = std::filesystem;

namespace bench {

std::int64_t nowNs(int clock) {
  timespec ts{};
  clock_gettime(clockid_t(clock), &ts);
  // Widened to 64 bits before multiplying, so the seconds cannot overflow a narrower type: 2 s and
  // 5 ns give 2000000005.
  return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
std::int64_t wallNs() { return nowNs(CLOCK_MONOTONIC); }
std::int64_t threadCpuNs() { return nowNs(CLOCK_THREAD_CPUTIME_ID); }

std::string binDir() {
  std::error_code ec;
  // The link names the running executable, so the result does not depend on the working directory;
  // if it cannot be read, "." is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

std::string solutionsDir() { return ROOKWARDEN_SOLUTIONS_DIR; }

std::string solutionPath(int level) {
  char name[32];
  // Level numbers are padded to two digits: 7 gives "/level07.txt".
  std::snprintf(name, sizeof name, "/level%02d.txt", level);
  return solutionsDir() + name;
}

std::vector<int> levelsWithSolutions() {
  std::vector<int> out;
  for (int n = 1; n <= levels::kLevelCount; ++n)
    if (fs::is_regular_file(solutionPath(n))) out.push_back(n);
  return out;
}

std::vector<int> levelsWithoutSolutions() {
  std::vector<int> out;
  for (int n = 1; n <= levels::kLevelCount; ++n)
    if (!fs::is_regular_file(solutionPath(n))) out.push_back(n);
  return out;
}

std::string listLevels(const std::vector<int>& levels) {
  std::string out;
  for (std::size_t i = 0; i < levels.size();) {
    // j runs to the end of the block of consecutive numbers that starts at i. For 4, 7, 8, 9, 12
    // the second round has i = 1 and j = 3 and writes "7-9"; a block of just two, such as 4, 5, is
    // written with a comma.
    std::size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(levels[i]);
    if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(levels[j]);
    i = j + 1;
  }
  return out;
}

std::int64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  // The second field is the resident size in pages, hence the page size below. If the file cannot
  // be read, the result is 0.
  statm >> size >> resident;
  return std::int64_t(resident) * sysconf(_SC_PAGESIZE);
}

bool startMediaOnce(std::string& why) {
  static bool started = false;
  static std::string failure;
  // Tried once per process: a failure is remembered and returned by later calls without another
  // attempt. That is why failure must never stay empty after a failed start.
  if (!started && failure.empty()) {
    SDL_Init(0);
    if (engine_sdl::startMedia(failure))
      started = true;
    else if (failure.empty())
      failure = "SDL_image/SDL_ttf did not start";
  }
  why = failure;
  return started;
}

// ---- SoftwareScreen ----

std::unique_ptr<SoftwareScreen> SoftwareScreen::open(int width, int height, std::string& why) {
  if (!startMediaOnce(why)) return nullptr;
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<SoftwareScreen> s(new SoftwareScreen);
  s->m_offscreen = engine_sdl::SdlOffscreen::create(width, height);
  if (!s->m_offscreen) {
    why = "cannot make an offscreen surface";
    return nullptr;
  }
  // Uses the renderer that belongs to m_offscreen. m_sdl is declared after m_offscreen and so is
  // destroyed before it.
  s->m_sdl = std::make_unique<engine_sdl::SdlRenderer>(s->m_offscreen->renderer());
  s->m_sdl->drawsInto(s->m_offscreen->surface());
  return s;
}

SoftwareScreen::~SoftwareScreen() {
  // Steps down only if it is still the current renderer, so that another one set since then is
  // left in place.
  if (&engine::currentRenderer() == this) engine::setCurrentRenderer(nullptr);
}

void SoftwareScreen::beginFrame(int w, int h) {
  // Read before the SDL renderer begins, and read again after it has ended, so both calls are part
  // of the frame's cost.
  m_start = threadCpuNs();
  m_quads = 0;
  m_sdl->beginFrame(w, h);
}

void SoftwareScreen::drawQuad(const engine::QuadCommand& quad) {
  ++m_quads;
  m_sdl->drawQuad(quad);
}

void SoftwareScreen::endFrame() {
  m_sdl->endFrame();
  m_lastCpuNs = threadCpuNs() - m_start;
  // Copied only here, so lastFrameQuads() reports a finished frame even while the next one is
  // being counted.
  m_lastQuads = m_quads;
}

engine::Texture* SoftwareScreen::renderText(const std::string& text, const std::string& fontName,
                                            float fontSize) {
  return m_sdl->renderText(text, fontName, fontSize);
}

void SoftwareScreen::prepareTexture(engine::Texture& texture) { m_sdl->prepareTexture(texture); }

void SoftwareScreen::texturesPurged() { m_sdl->texturesPurged(); }

void SoftwareScreen::coverAhead(const engine::QuadCommand* later, std::size_t count) {
  m_sdl->coverAhead(later, count);
}

// ---- Game ----

Game::Game(SoftwareScreen* screen, bool classic) : m_renderer(screen) {
  // The shell seeds before the game starts (default seed 1); replays rely on it.
  engine::Random::instance().seed(1);
  m_harness = std::make_unique<GameHarness>(
      GameHarness::kNoProgress,
      classic ? GameHarness::Rules::Classic : GameHarness::Rules::Default);
  // The shell's headless audio: silent, keeping no record of the calls.
  engine::AudioEngine::setInstance(new engine::AudioEngine());
  engine::EventLog::setListener([this](const std::string& line) {
    // Matches the prefix only and reads the number after its seven characters: "screen 12" gives
    // 12. The screen is noted before onEvent runs, so a handler sees the new value in screen().
    if (line.rfind("screen ", 0) == 0) m_screen = std::atoi(line.c_str() + 7);
    if (onEvent) onEvent(line);
  });
  // The intro was built by the launch above; its "screen 0" went to the
  // harness, so it is noted here.
  m_screen = 0;
  if (screen) engine::setCurrentRenderer(screen);
}

Game::~Game() {
  // Every texture is freed while the renderer that made it is still current.
  m_harness.reset();
  // The listener captures this, so it must not outlive the object.
  engine::EventLog::setListener(nullptr);
  if (m_renderer) engine::setCurrentRenderer(nullptr);
}

void Game::gotoScreen(int n) { rookwarden_goto_screen(n); }

HelloWorld* Game::layer() const { return m_harness->layer(); }

namespace {

// What a script does, done straight to the engine in this process (the
// shell's session does the same through its touch feed).
class Host : public shell::ScriptHost {
 public:
  void gotoScreen(int screen) override { rookwarden_goto_screen(screen); }
  void seed(std::uint32_t seed) override { engine::Random::instance().seed(seed); }
  void touch(engine::TouchPhase phase, engine::Vec2 design) override {
    // The same touch id each time, so that a press, its moves and its release belong to one
    // finger.
    engine::TouchDispatcher::instance().queue(1, phase, design);
  }
  void dump() override {}
  bool screenshot(const std::string&, std::string& why) override {
    why = "no screenshots in benchmarks";
    return false;
  }
  void enterBackground() override {
    engine::EventLog::emit("background");
    engine::Application::getInstance()->applicationDidEnterBackground();
  }
  void enterForeground() override {
    engine::EventLog::emit("foreground");
    engine::Application::getInstance()->applicationWillEnterForeground();
  }
  bool locate(const shell::Command& cmd, engine::Vec2& at, std::string& why) override {
    // Any other target is an image name, searched for in the newest scene; "hero" is answered by
    // the game itself.
    if (cmd.target != "hero")
      return shell::findImageTarget(engine::Director::instance().getNewestScene(), cmd.target,
                                    cmd.targetIndex, at, why);
    float xy[2] = {0, 0};
    if (!rookwarden_hero_point(xy)) {
      why = "no hero to tap on this screen";
      return false;
    }
    at = engine::Vec2(xy[0], xy[1]);
    return true;
  }
};

}  // namespace

// Lives on the heap so that its address stays fixed for the event handler that refers to it. The
// host is declared before the runner that is built on it, and is therefore destroyed after it.
struct Game::Script::Run {
  Game* game = nullptr;
  Host host;
  std::optional<shell::ScriptRunner> runner;
  std::function<void(const std::string&)> previous;
  bool done = false;
};

bool Game::Script::start(Game& game, int level, std::string& why) {
  shell::LoadedScripts loaded = shell::loadSolutions({level}, solutionsDir());
  // A failed load returns before m_run is made, leaving the game's event handler alone.
  if (!loaded.error.empty()) {
    why = loaded.error;
    return false;
  }
  m_run = std::make_unique<Run>();
  Run& run = *m_run;
  run.game = &game;
  run.runner.emplace(run.host, std::move(loaded.parts));
  // Kept for forwarding while the script runs and for putting back in the destructor.
  run.previous = game.onEvent;
  game.onEvent = [&run](const std::string& line) {
    run.runner->noteEvent(line);
    if (run.previous) run.previous(line);
  };
  return true;
}

Game::Script::Script() = default;

Game::Script::~Script() {
  // The handler refers to m_run, so it is taken off before m_run is freed. This writes to the
  // game, which must still exist.
  if (m_run) m_run->game->onEvent = m_run->previous;
}

int Game::Script::frames(int n) {
  int ran = 0;
  // Only a RunFrame step advances the game and counts. Once done is set, later calls return 0
  // without stepping the runner again.
  while (m_run && !m_run->done && ran < n) {
    switch (m_run->runner->step()) {
      case shell::ScriptRunner::Step::RunFrame:
        m_run->game->frame();
        ++ran;
        break;
      case shell::ScriptRunner::Step::Failed:
        m_failed = true;
        m_run->done = true;
        break;
      default:
        m_run->done = true;
        break;
    }
  }
  return ran;
}

const std::string& Game::Script::error() const {
  static const std::string none;
  // Empty unless a step failed; a script that could not be loaded reports its reason through
  // start() instead.
  return m_run && m_failed ? m_run->runner->error() : none;
}

bool Game::playSolution(int level, const std::function<void()>& perFrame, std::string& why) {
  Script script;
  if (!script.start(*this, level, why)) return false;
  // One frame at a time, so perFrame sees each of them; 0 means the script has ended or failed.
  // The local Script restores the game's event handler on every way out.
  while (script.frames(1) == 1)
    if (perFrame) perFrame();
  if (script.failed()) {
    why = script.error();
    return false;
  }
  return true;
}

}  // namespace bench
