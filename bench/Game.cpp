#include "Game.h"

#include <engine_sdl/SdlMedia.h>

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GameHarness.h"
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
  return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
std::int64_t wallNs() { return nowNs(CLOCK_MONOTONIC); }
std::int64_t threadCpuNs() { return nowNs(CLOCK_THREAD_CPUTIME_ID); }

std::string binDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

std::string solutionsDir() { return ROOKWARDEN_SOLUTIONS_DIR; }

std::string solutionPath(int level) {
  char name[32];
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
  statm >> size >> resident;
  return std::int64_t(resident) * sysconf(_SC_PAGESIZE);
}

bool startMediaOnce(std::string& why) {
  static bool started = false;
  static std::string failure;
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
  std::unique_ptr<SoftwareScreen> s(new SoftwareScreen);
  s->m_offscreen = engine_sdl::SdlOffscreen::create(width, height);
  if (!s->m_offscreen) {
    why = "cannot make an offscreen surface";
    return nullptr;
  }
  s->m_sdl = std::make_unique<engine_sdl::SdlRenderer>(s->m_offscreen->renderer());
  return s;
}

SoftwareScreen::~SoftwareScreen() {
  if (&engine::currentRenderer() == this) engine::setCurrentRenderer(nullptr);
}

void SoftwareScreen::beginFrame(int w, int h) {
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
  m_lastQuads = m_quads;
}

engine::Texture* SoftwareScreen::renderText(const std::string& text, const std::string& fontName,
                                            float fontSize) {
  return m_sdl->renderText(text, fontName, fontSize);
}

void SoftwareScreen::prepareTexture(engine::Texture& texture) { m_sdl->prepareTexture(texture); }

void SoftwareScreen::texturesPurged() { m_sdl->texturesPurged(); }

// ---- Game ----

Game::Game(SoftwareScreen* screen) : m_renderer(screen) {
  // The shell seeds before the game starts (default seed 1); replays rely on it.
  engine::Random::instance().seed(1);
  m_harness = std::make_unique<GameHarness>();
  // The shell's headless audio: silent, keeping no record of the calls.
  engine::AudioEngine::setInstance(new engine::AudioEngine());
  engine::EventLog::setListener([this](const std::string& line) {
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
};

}  // namespace

bool Game::playSolution(int level, const std::function<void()>& perFrame, std::string& why) {
  shell::LoadedScripts loaded = shell::loadSolutions({level}, solutionsDir());
  if (!loaded.error.empty()) {
    why = loaded.error;
    return false;
  }
  Host host;
  shell::ScriptRunner runner(host, std::move(loaded.parts));
  auto previous = onEvent;
  onEvent = [&](const std::string& line) {
    runner.noteEvent(line);
    if (previous) previous(line);
  };
  bool ok = true;
  for (bool done = false; !done;) {
    switch (runner.step()) {
      case shell::ScriptRunner::Step::RunFrame:
        frame();
        if (perFrame) perFrame();
        break;
      case shell::ScriptRunner::Step::Failed:
        why = runner.error();
        ok = false;
        done = true;
        break;
      default:
        done = true;
        break;
    }
  }
  onEvent = previous;
  return ok;
}

}  // namespace bench
