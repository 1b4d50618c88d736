#include "Session.h"

#include "DemoPlayer.h"
#include "Display.h"
#include "EventFormat.h"
#include "FrameClock.h"
#include "FrameStats.h"
#include "GameLibrary.h"
#include "Jitter.h"
#include "KeyActions.h"
#include "MemoryStats.h"
#include "MonkeyRun.h"
#include "OutputPaths.h"
#include "Paths.h"
#include "PauseOverlay.h"
#include "Recorder.h"
#include "Resources.h"
#include "SceneTargets.h"
#include "ScriptLoad.h"
#include "ScriptRunner.h"
#include "SdlKeys.h"
#include "SessionBus.h"
#include "SettingsPlace.h"
#include "TouchFeed.h"

#include <engine/Application.h>
#include <engine/Audio.h>
#include <engine/Control.h>
#include <engine/Director.h>
#include <engine/Dump.h>
#include <engine/EventLog.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/Settings.h>
#include <engine_sdl/SdlInput.h>
#include <engine_sdl/SdlMedia.h>
#include <engine_sdl/SoundBackend.h>

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <engine_web/WebPlatform.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace shell {

namespace {

constexpr int kScriptTouch = 1;
// The script clock: every frame of a headless, scripted or recorded session
// advances the game by exactly this much, so its physics is the same on every
// run and a replay matches what was recorded.
constexpr double kFixedDt = 1.0 / 60.0;

#ifdef __EMSCRIPTEN__
constexpr bool kPacedByPage = true;
#else
constexpr bool kPacedByPage = false;
#endif

// The signal that asked the run to end (SIGINT, SIGTERM), 0 while none has.
volatile std::sig_atomic_t g_stopSignal = 0;

void requestStop(int signal) { g_stopSignal = signal; }

// An interrupted run ends the way a shell expects of it: settings durable,
// outputs complete, and 128 + the signal's number as its status.
void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Settings are written on a thread of their own, so no frame waits for the
// disk; each write is reported (the `store` event) on the next frame, after
// its input and before its other events, once it is durable, in every mode
// alike, so a replay logs it on the same frame as the run it replays.
// ROOKWARDEN_SETTINGS_WRITES=immediate writes on the frame thread instead
// (as a build without threads does). A run of trials does too: nobody
// watches its frames, and each trial would otherwise start and join a
// writer of its own (milliseconds of waiting for the thread on a busy
// machine, against a fraction of that for the write).
engine::Settings::WriteMode settingsWriteMode(const Options& options) {
  const char* chosen = std::getenv("ROOKWARDEN_SETTINGS_WRITES");
  if (chosen && std::string(chosen) == "immediate") return engine::Settings::WriteMode::Immediate;
  if (options.trials > 0) return engine::Settings::WriteMode::Immediate;
  return engine::Settings::WriteMode::Background;
}

int complain(int status, const std::string& message) {
  std::cerr << "rookwarden: " << message << std::endl;
  return status;
}

// Starts SDL video for a real window, the sound library loading meanwhile.
// SDL would quietly fall back to its offscreen driver when there is no
// display, which would leave the player looking at nothing, so that only
// happens when asked for by name.
bool startVideo(std::string& why, engine_sdl::SoundBackend& sound) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool chosen = driver && *driver;
  if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  // SDL opens X's input method, which reads the locale's compose table
  // (5,700 lines for UTF-8 locales) on every launch: 10 ms of CPU before the
  // first frame. The game takes no typed text (keys are read as keys), so
  // an empty table does, unless the player named one.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  skipHopelessSessionBus();
  // SDL's own start loads libdbus, which would wait for the picture, text
  // and sound libraries' loading; its video (the X connection, the screen's
  // modes, the keyboard) loads nothing more and goes on beside it. The
  // pictures and text are needed first, when the window's renderer starts.
  if (SDL_Init(0) != 0) {
    why = SDL_GetError();
    return false;
  }
  engine_sdl::loadMediaAhead();
  sound.startLoading();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    SDL_Quit();
    return false;
  }
  std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!chosen && (current == "offscreen" || current == "dummy")) {
    why = "no display found";
    SDL_Quit();
    return false;
  }
  return true;
}

// The one Display the GLView factory hands out (the factory is a plain
// function pointer, so it cannot capture).
Display* g_display = nullptr;

// The "show me" player the game calls through plain function pointers.
DemoPlayer* g_demo = nullptr;
int playDemo(int level) { return g_demo && g_demo->start(level) ? 1 : 0; }
void stopDemo() {
  if (g_demo) g_demo->stop();
}

engine::GLView* makeView(const std::string& title) {
  if (g_display) return g_display->takeView(title);
  return new engine::HeadlessGLView();
}

class Session : public ScriptHost {
 public:
  Session(const Options& options, SessionOutcome* outcome)
      : m_options(options), m_outcome(outcome) {}
  int run();
#ifdef __EMSCRIPTEN__
  // Starts the session and hands its frames to the page, which tells
  // `ended` the exit status at the end; the status of a failed start, else 0.
  int runInPage(std::function<void(int)> ended);
#endif

  // ScriptHost
  void gotoScreen(int screen) override;
  void expectScreen(int screen) override;
  void seed(std::uint32_t seed) override;
  void touch(engine::TouchPhase phase, engine::Vec2 design) override;
  void dump() override;
  bool screenshot(const std::string& path, std::string& why) override;
  void enterBackground() override;
  void enterForeground() override;
  void key(const std::string& name) override;
  bool locate(const Command& cmd, engine::Vec2& at, std::string& why) override;

 private:
  int prepare();
  int chooseSettings();
  std::vector<NamedFile> outputFiles() const {
    return {{"--record", m_options.recordFile},
            {"--frame-stats", m_options.frameStatsFile},
            {"--memory-stats", m_options.memoryStatsFile}};
  }
  int openOutputs();
  void applyStartingState();
  int launch();
  int loop();
  // One frame; the exit status once the session is over.
  std::optional<int> frame();
  void shutdown();
  // Completes every output file and standard output; the status to exit with.
  int closeOutputs(int status);
  void pumpWindowEvents();
  // The window (or the page) has come into sight or gone out of it.
  void windowSeen(bool seen);
  void deliverTouch();
  // The app lifecycle without writing it into a recording (a key press that
  // pauses is recorded as that key).
  void toBackground();
  void toForeground();
  KeyActions::Hooks keyHooks();
  void drawPausedFrame();
  void onEvent(const std::string& event);
  void record(const std::string& line) {
    if (m_recorder) m_recorder->command(m_frames, line);
  }

  // A copy: in the browser the session outlives the caller's options.
  const Options m_options;
  SessionOutcome* m_outcome;  // may be null
  bool windowMode() const { return !m_options.headless; }
  std::string m_exeDir;
  std::string m_resDir;
  std::string m_noAssets;  // the warning to give once the game can start
  std::vector<ScriptPart> m_scripts;
  bool m_haveScript = false;
  ScratchSettings m_scratch;
  bool m_classic = false;  // the rules the game plays by
  std::ofstream m_recordFile;
  std::unique_ptr<Recorder> m_recorder;
  GameLibrary m_library;
  engine::Application* m_app = nullptr;
  std::unique_ptr<Display> m_display;
  engine_sdl::SoundBackend m_sound;  // loaded while the window opens
  bool m_sdlStarted = false;
  bool m_mediaStarted = false;
  std::unique_ptr<ScriptRunner> m_runner;
  std::unique_ptr<MonkeyRun> m_monkey;
  std::unique_ptr<DemoPlayer> m_demo;
  MemoryStats m_memoryStats;
  engine_sdl::SdlInput m_input;
  TouchFeed m_touches;
  FrameClock m_clock;
  FrameStats m_frameStats;
  std::uint64_t m_frames = 0;
  bool m_quit = false;
  bool m_outputFailed = false;
  bool m_windowInBackground = false;  // what the game was last told about the window
  // Keys from the keyboard and from scripts' `key NAME` take the same path.
  KeyActions m_keys{keyHooks()};
  PauseOverlay m_pauseOverlay;
};

int Session::prepare() {
  engine::Log::setVerbose(m_options.verbose);
  m_exeDir = executableDir();

  std::string folder = m_options.resDir.empty() ? defaultResDir(m_exeDir) : m_options.resDir;
  std::string why;
  if (!useAssetFolder(folder, m_resDir, why)) {
    if (!m_options.resDir.empty()) return complain(2, "--res: " + why);
    // No assets beside the executable: the game still runs, with placeholders.
    m_noAssets = "no asset folder found (" + why + "); images and sounds are missing";
    m_resDir.clear();
    engine::FileUtils::instance().setResourceRoot(m_exeDir);
  }

  // The game says how many screens it has; scripts and options are checked
  // against that before anything runs.
  if (!m_library.open(gameLibraryCandidates(m_exeDir), why))
    return complain(1, "cannot load the game library:" + why);
  std::vector<int> solveLevels;
  if (std::string bad = checkAgainstGame(m_options, m_library.screenCount(), solveLevels);
      !bad.empty())
    return complain(2, bad);

  LoadedScripts loaded;
  if (!m_options.scriptFile.empty()) {
    loaded = loadScript(m_options.scriptFile);
    m_haveScript = true;
  } else if (m_options.solving()) {
    // Each mode has its own winning scripts.
    std::string dir = solutionsDir(m_exeDir) + (m_options.classic ? "/classic" : "");
    loaded = loadSolutions(solveLevels, dir);
    m_haveScript = true;
  }
  if (!loaded.error.empty()) return complain(2, loaded.error);
  // A script made under the classic rules says so on its first line.
  m_classic = m_options.classic;
  for (const ScriptPart& part : loaded.parts) m_classic = m_classic || part.classic();
  if (m_options.jitterSeed) {
    // Each part its own stream, so a level's replay does not depend on the
    // levels played before it.
    for (std::size_t i = 0; i < loaded.parts.size(); ++i)
      loaded.parts[i].commands = jitterCommands(
          loaded.parts[i].commands, *m_options.jitterSeed + std::uint32_t(i) * 0x9E3779B9u);
  }
  if (m_options.shiftInput > 0) {
    // Touches are counted through the whole script, level after level.
    int before = 0;
    for (ScriptPart& part : loaded.parts) {
      const int here = inputCount(part.commands);
      const int input = m_options.shiftInput - before;
      if (input >= 1 && input <= here)
        part.commands = shiftInput(part.commands, input, m_options.shiftFrames);
      before += here;
    }
    if (m_options.shiftInput > before)
      return complain(2, "--shift " + std::to_string(m_options.shiftInput) +
                             ": the script has only " + std::to_string(before) + " touches");
  }
  if (std::string bad = ScriptRunner::checkRunnable(loaded.parts, !m_options.noRender);
      !bad.empty())
    return complain(2, "script " + bad);
  if (std::string bad = ScriptRunner::checkScreens(loaded.parts, m_library.screenCount());
      !bad.empty())
    return complain(2, "script " + bad);
  m_scripts = std::move(loaded.parts);

  // Nothing is opened for writing before the settings are read: an output
  // given the settings file's name must not empty it first.
  const std::string clash = clashingOutputs(
      outputFiles(), {{"--settings", m_options.settingsFile}, {"--script", m_options.scriptFile}});
  if (!clash.empty()) return complain(2, clash);
  if (int status = chooseSettings()) return status;
  if (int status = openOutputs()) return status;
  engine::Random::instance().seed(m_options.seed);
  return 0;
}

int Session::chooseSettings() {
  std::string why;
  std::string file = m_options.settingsFile;
  if (file.empty()) {
    // The player's own file is guarded from the outputs even when a tool
    // plays on a scratch file instead.
    const std::string player = playerSettingsPath(why);
    const std::string clash = clashingOutputs(outputFiles(), {{"settings", player}});
    if (!clash.empty()) return complain(2, clash);
    file = player;
  } else if (!settingsFolderExists(file, why)) {
    return complain(2, "--settings: " + why);
  }
  if (runsOnScratchSettings(m_options)) {
    if (!m_scratch.create(why)) return complain(1, why);
    file = m_scratch.file();
  } else if (file.empty()) {
    engine::Log::warn("settings", why + "; progress will not be saved");
  }
  openSettings(file);
  applyStartingState();
  engine::Settings::instance().holdReports(true);
  engine::Settings::instance().setWriteMode(settingsWriteMode(m_options));
  return 0;
}

// A recording's opening `progress` and `mute` lines, stored before the game
// reads them at launch (and before `store` events are logged).
void Session::applyStartingState() {
  const StartingState state = ScriptRunner::startingState(m_scripts);
  engine::Settings& settings = engine::Settings::instance();
  if (state.progress) {
    if (*state.progress == 0)
      settings.removeKey(kProgressKey);
    else
      settings.setIntegerForKey(kProgressKey, *state.progress);
  }
  if (state.mute) settings.setIntegerForKey(kMuteKey, *state.mute ? 1 : 0);
}

int Session::openOutputs() {
  std::string why;
  if (!m_options.recordFile.empty()) {
    m_recordFile.open(m_options.recordFile, std::ios::trunc);
    if (!m_recordFile)
      return complain(
          2, "--record: cannot write " + m_options.recordFile + ": " + std::strerror(errno));
    // The stored state the game will start from, which a replay sets first.
    engine::Settings& settings = engine::Settings::instance();
    const bool muted = m_options.mute || settings.getIntegerForKey(kMuteKey, 0) == 1;
    m_recorder = std::make_unique<Recorder>(
        m_recordFile, m_options.seed, settings.getIntegerForKey(kProgressKey, 0), muted, m_classic);
  }
  if (!m_options.frameStatsFile.empty() && !m_frameStats.open(m_options.frameStatsFile, why))
    return complain(2, "--frame-stats: " + why);
  if (!m_options.memoryStatsFile.empty() && !m_memoryStats.open(m_options.memoryStatsFile, why))
    return complain(2, "--memory-stats: " + why);
  return 0;
}

int Session::launch() {
  std::string why;
  if (!m_library.gotoScreen())
    for (const ScriptPart& part : m_scripts)
      for (const Command& c : part.commands)
        if (c.op == Command::Op::Level)
          return complain(2, "script " + part.name + ":" + std::to_string(c.line) +
                                 ": level: the game library cannot change screens");

  // The rules are fixed before the game builds anything.
  if (auto setClassic = reinterpret_cast<rookwarden_set_classic_fn>(
          m_library.symbol(ROOKWARDEN_SET_CLASSIC_SYMBOL)))
    setClassic(m_classic ? 1 : 0);
  m_library.entry()(nullptr);
  m_app = engine::Application::getInstance();
  if (!m_app) return complain(1, m_library.path() + " made no application");
  engine::GLView::setFactory(&makeView);
  m_app->initGLContextAttrs();

  Display::Mode mode = m_options.noRender   ? Display::Mode::None
                       : m_options.headless ? Display::Mode::Offscreen
                                            : Display::Mode::Window;
  // SDL's own handlers would turn a signal into a plain quit (status 0).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (mode == Display::Mode::Window) {
    if (!startVideo(why, m_sound))
      return complain(
          1, "cannot open a display (" + why + "); run with --headless to play without a window");
  } else {
    SDL_Init(0);
  }
  m_sdlStarted = true;
  if (mode == Display::Mode::Window) {
    if (!engine_sdl::startMedia(why)) return complain(1, "cannot start SDL_image/SDL_ttf: " + why);
    m_mediaStarted = true;
  } else if (mode == Display::Mode::Offscreen) {
    // Drawn on demand, a headless run may show no picture for a while (its
    // first text is usually a dialog's): loaded beside the game meanwhile.
    engine_sdl::loadMediaAhead();
    engine_sdl::startMediaWhenUsed();
    m_mediaStarted = true;
  }
  m_display = Display::open(mode, m_options.frameWidth, m_options.frameHeight, m_options.fullscreen,
                            why, m_options.renderer);
  if (!m_display) {
    if (mode == Display::Mode::Window)
      return complain(
          1, "cannot open a display (" + why + "); run with --headless to play without a window");
    return complain(1, why);
  }
  g_display = m_display.get();
  m_display->drawOnDemand(!m_options.drawEveryFrame, m_options.drawNewPictures);
  if (!m_noAssets.empty()) engine::Log::warn("shell", m_noAssets);
  if (m_display->renderer()) engine::setCurrentRenderer(m_display->renderer());

  std::unique_ptr<engine::AudioEngine> audio;
  if (mode == Display::Mode::Window) {
    audio = m_sound.open(why);
    if (!audio) engine::Log::warn("audio", "no sound (" + why + ")");
  }
  if (!audio) audio = std::make_unique<engine::AudioEngine>();  // silent
  engine::AudioEngine::setInstance(audio.release());
  if (m_options.mute) engine::AudioEngine::instance().setMuted(true);

  engine::EventLog::setListener([this](const std::string& e) { onEvent(e); });
  engine::Settings::instance().onWrite = [](const std::string& key, int value, bool stored) {
    engine::EventLog::emit((stored ? "store " : "store-failed ") + key + " " +
                           std::to_string(value));
  };
  if (m_haveScript) m_runner = std::make_unique<ScriptRunner>(*this, std::move(m_scripts));
  m_memoryStats.setGameCounts(
      reinterpret_cast<MemoryStats::GameCounts>(m_library.symbol(ROOKWARDEN_SCREEN_COUNTS_SYMBOL)));
  if (m_options.monkeySeconds > 0) {
    if (!m_library.gotoScreen())
      return complain(2, "--monkey: the game library cannot change screens");
    m_monkey = std::make_unique<MonkeyRun>(
        *this,
        Monkey::Plan{m_options.monkeySeconds, m_options.monkeyLevel, m_options.seed,
                     m_library.screenCount()},
        reinterpret_cast<MonkeyRun::GameCheck>(m_library.symbol(ROOKWARDEN_CHECK_SCREEN_SYMBOL)));
  }

  if (auto setPlayer = reinterpret_cast<rookwarden_set_demo_player_fn>(
          m_library.symbol(ROOKWARDEN_SET_DEMO_PLAYER_SYMBOL))) {
    m_demo = std::make_unique<DemoPlayer>(
        m_touches,
        DemoPlayer::GameHooks{m_library.gotoScreen(),
                              reinterpret_cast<rookwarden_demo_interrupt_fn>(
                                  m_library.symbol(ROOKWARDEN_DEMO_INTERRUPT_SYMBOL)),
                              reinterpret_cast<rookwarden_hero_point_fn>(
                                  m_library.symbol(ROOKWARDEN_HERO_POINT_SYMBOL))},
        m_exeDir);
    g_demo = m_demo.get();
    setPlayer(&playDemo, &stopDemo);
  }

  m_app->applicationDidFinishLaunching();
  auto& director = engine::Director::instance();
  if (!director.getOpenGLView()) director.setOpenGLView(m_display->takeView("rookwarden"));
  return 0;
}

void Session::onEvent(const std::string& event) {
  if (m_outcome && m_outcome->frame < 0 && event.rfind("outcome ", 0) == 0) {
    m_outcome->event = event;
    m_outcome->frame = std::int64_t(engine::Director::instance().frameCount());
  }
  if (m_runner) m_runner->noteEvent(event);
  if (m_demo) m_demo->noteEvent(event);
  if (m_monkey) m_monkey->noteEvent(event);
  if (m_options.logEvents)
    std::cout << eventLine(engine::EventLog::frameOf(engine::Director::instance().frameCount()),
                           event, m_resDir)
              << "\n"
              << std::flush;
}

void Session::pumpWindowEvents() {
  std::vector<engine_sdl::PlatformEvent> events;
  engine_sdl::SdlWindowView* view = m_display->windowView();
  SDL_Event e;
  std::vector<std::string> keys;
  while (SDL_PollEvent(&e)) {
    // Exposed, resized, shown again or made fullscreen, the window may have
    // lost what it showed: the next frame is drawn in full even if nothing
    // in it moved.
    if (e.type == SDL_WINDOWEVENT)
      if (engine_sdl::SdlRenderer* renderer = m_display->renderer()) renderer->redrawNextFrame();
    m_input.translate(e, *view, m_display->window()->pixelsPerPoint(), events);
    if (std::string name = gameKeyName(e); !name.empty()) keys.push_back(std::move(name));
  }
  using Kind = engine_sdl::PlatformEvent::Kind;
  for (const auto& pe : events) {
    switch (pe.kind) {
      case Kind::Touch:
        // A click on the paused picture must not act once the game resumes;
        // a lift still goes through so a drag held into the pause ends.
        if (m_keys.paused() && pe.phase != engine::TouchPhase::Ended) break;
        m_touches.push(pe.touchId, pe.phase, pe.design);
        break;
      case Kind::EnterBackground:
      case Kind::EnterForeground:
        break;  // settled below
      case Kind::Quit:
        m_quit = true;
        break;
      case Kind::ToggleFullscreen:
        key("f11");
        break;
      case Kind::Resized:
        view->refreshFrameSize();
        break;
    }
  }
  // Only the state at the end of the batch counts: X11 without a window
  // manager hides and shows a new window at once, which is no trip to the
  // background.
  windowSeen(!m_input.inBackground());
  for (const std::string& name : keys) key(name);
}

void Session::windowSeen(bool seen) {
  if (seen != m_windowInBackground) return;
  m_windowInBackground = !seen;
  // A game paused by its key is in the background already, and stays
  // paused when its window comes back.
  if (!m_keys.paused()) {
    if (m_windowInBackground)
      enterBackground();
    else
      enterForeground();
  }
}

// A demo's touches must never be mistaken for a finger's: the first finger on
// a touch screen would otherwise be swallowed as a stray demo touch.
static_assert(DemoPlayer::kTouchId > engine_sdl::SdlInput::kFirstFinger + 100,
              "the demo's touch number must lie far above every finger's");

void Session::deliverTouch() {
  std::optional<TouchFeed::Touch> t = m_touches.release();
  if (!t) return;
  // The demo's own touches are not the player's and stay out of a recording;
  // the touch that ends a demo is kept, so a replay ends it too.
  const bool demoTouch = t->id == DemoPlayer::kTouchId;
  if (m_recorder && !demoTouch) m_recorder->touch(m_frames, t->phase, t->design);
  if (m_demo && m_demo->swallows(*t)) return;
  engine::TouchDispatcher::instance().queue(t->id, t->phase, t->design);
}

int Session::loop() {
  for (;;)
    if (std::optional<int> status = frame()) return *status;
}

std::optional<int> Session::frame() {
  auto& director = engine::Director::instance();
  m_frameStats.beginFrame();
  if (windowMode()) pumpWindowEvents();
  if (g_stopSignal) return 128 + g_stopSignal;
  if (m_quit) return 0;
  if (m_runner) {
    switch (m_runner->step()) {
      case ScriptRunner::Step::RunFrame:
        break;
      case ScriptRunner::Step::Finished:
      case ScriptRunner::Step::Quit:
        return 0;
      case ScriptRunner::Step::Failed:
        // A picture that could not be written is a failed output, not a
        // bad script.
        return complain(m_outputFailed ? 1 : 2, "script " + m_runner->error());
    }
  }
  if (m_monkey && !m_monkey->step()) return m_monkey->failed() ? 1 : 0;
  if (m_demo && !m_keys.paused()) m_demo->step();
  // Last frame's writes are reported here, after every source of input
  // (window, script, monkey, demo) has had its turn, so a live run and its
  // replay log them on the same frame; one still on its way to the disk is
  // reported once it is there, as this frame's, before anything logged
  // after it: the frames go on meanwhile.
  engine::Settings::instance().deliverReportsLater(director.frameCount());
  deliverTouch();
  double interval = director.getAnimationInterval();
  double dt = kFixedDt;
  if (windowMode()) {
    // Scripted and recorded windows still run at real speed, but on the
    // fixed clock: a solution plays out just as it does headless.
    double measured = m_clock.beginFrame(interval);
    if (!m_runner && !m_recorder && !m_monkey) dt = measured;
  }
  director.mainLoop(dt);
  if (windowMode()) drawPausedFrame();
  m_frameStats.endFrame(director.frameCount() - 1);
  m_memoryStats.afterFrame(director.frameCount(), director.gameTime());
  ++m_frames;
  // In the browser the page's refresh paces the frames; a fast-forwarded
  // script goes on at once (its clock is the fixed one anyway).
  if (windowMode() && !kPacedByPage && !m_options.fastForward) m_clock.waitForNextFrame(interval);
  return std::nullopt;
}

void Session::shutdown() {
  m_pauseOverlay.release();  // its text needs the renderer, which goes below
  if (m_recorder) m_recorder->finish(m_frames);
  // Every win is on disk, and logged, before the game goes.
  engine::Settings::instance().flush();
  engine::EventLog::setListener(nullptr);
  engine::Settings::instance().onWrite = nullptr;
  if (auto setPlayer = reinterpret_cast<rookwarden_set_demo_player_fn>(
          m_library.symbol(ROOKWARDEN_SET_DEMO_PLAYER_SYMBOL)))
    setPlayer(nullptr, nullptr);
  g_demo = nullptr;
  if (m_app) {
    engine::Director::instance().reset();
    // A library that owns its application deletes it through its exit hook,
    // so it is never deleted twice.
    if (m_library.exitHook())
      m_library.exitHook()();
    else
      delete engine::Application::getInstance();
    m_app = nullptr;
    engine::Director::instance().setOpenGLView(nullptr);
  }
  engine::AudioEngine::end();
  g_display = nullptr;
  m_display.reset();
  if (m_mediaStarted) engine_sdl::stopMedia();
  if (m_sdlStarted) SDL_Quit();
}

int Session::run() {
  catchStopSignals();
  int status = prepare();
  if (status != 0) return closeOutputs(status);
  status = launch();
  if (status == 0) status = loop();
  shutdown();
  return closeOutputs(status);
}

int Session::closeOutputs(int status) {
  engine::Settings::instance().setWriteMode(engine::Settings::WriteMode::Immediate);
  engine::Settings::instance().holdReports(false);
  // A file that could not be written whole is a failed run, said once.
  bool failed = false;
  auto fail = [&](const std::string& flag, const std::string& why) {
    complain(1, flag + ": " + why);
    failed = true;
  };
  std::string why;
  if (m_recordFile.is_open()) {
    m_recordFile.flush();
    const int error = errno;
    m_recordFile.close();
    if (!m_recordFile)
      fail("--record", "cannot write " + m_options.recordFile + ": " + std::strerror(error));
  }
  if (!m_frameStats.write(why)) fail("--frame-stats", why);
  if (!m_memoryStats.close(why)) fail("--memory-stats", why);
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
    fail("standard output", std::string("cannot write: ") + std::strerror(errno));
  return failed && status == 0 ? 1 : status;
}

void Session::gotoScreen(int screen) {
  record("level " + std::to_string(screen));
  m_library.gotoScreen()(screen);
}

void Session::expectScreen(int screen) {
  if (auto expect = reinterpret_cast<rookwarden_expect_screen_fn>(
          m_library.symbol(ROOKWARDEN_EXPECT_SCREEN_SYMBOL)))
    expect(screen);
}

void Session::seed(std::uint32_t seed) {
  record("seed " + std::to_string(seed));
  engine::Random::instance().seed(seed);
}

void Session::touch(engine::TouchPhase phase, engine::Vec2 design) {
  m_touches.push(kScriptTouch, phase, design);
}

void Session::dump() {
  // The dump follows every event logged before it, a write's report still
  // on its way to the disk among them.
  engine::EventLog::settle();
  engine::dumpTree(engine::Director::instance().getNewestScene(), std::cout);
  std::cout << std::flush;
}

bool Session::screenshot(const std::string& path, std::string& why) {
  engine_sdl::SdlRenderer* renderer = m_display->renderer();
  if (!renderer) {
    why = "nothing is drawn with --no-render";
    return false;
  }
  if (m_keys.paused() && !engine::Director::instance().isAnimating()) {
    bool written = false;
    m_pauseOverlay.draw(*renderer, [&] { written = renderer->writePng(path); });
    if (written) return true;
    why = "cannot write the picture";
    m_outputFailed = true;
    return false;
  }
  if (!renderer->saveScreenshot(path)) {
    why = std::string("cannot write the picture (") + SDL_GetError() + ")";
    m_outputFailed = true;
    return false;
  }
  return true;
}

void Session::enterBackground() {
  record("background");
  toBackground();
}

void Session::enterForeground() {
  record("foreground");
  toForeground();
}

void Session::toBackground() {
  engine::EventLog::emit("background");
  if (m_app) m_app->applicationDidEnterBackground();
}

void Session::toForeground() {
  engine::EventLog::emit("foreground");
  if (m_app) m_app->applicationWillEnterForeground();
}

bool Session::locate(const Command& cmd, engine::Vec2& at, std::string& why) {
  return locateTarget(
      engine::Director::instance().getNewestScene(), cmd,
      reinterpret_cast<rookwarden_hero_point_fn>(m_library.symbol(ROOKWARDEN_HERO_POINT_SYMBOL)),
      at, why);
}

void Session::key(const std::string& name) {
  if (m_keys.press(name)) record("key " + canonicalKey(name));
}

KeyActions::Hooks Session::keyHooks() {
  KeyActions::Hooks hooks;
  hooks.inTransition = [] { return engine::Director::instance().isInTransition(); };
  hooks.setPaused = [this](bool paused) {
    // A hidden window has sent the game to the background already.
    if (m_windowInBackground) return;
    if (paused)
      toBackground();
    else
      toForeground();
  };
  hooks.toggleFullscreen = [this] {
    engine_sdl::SdlWindowView* view = m_display ? m_display->windowView() : nullptr;
    if (!view) return false;
    view->toggleFullscreen();
    return true;
  };
  hooks.gameKey = [this](const std::string& name) {
    GameLibrary::KeyFn hook = m_library.keyHook();
    return hook && hook(name.c_str()) != 0;
  };
  return hooks;
}

// The director draws nothing while stopped, so a paused window would show
// whatever the screen last held (or nothing, after a resize or an expose).
void Session::drawPausedFrame() {
  if (!m_keys.paused() || engine::Director::instance().isAnimating()) return;
  if (engine_sdl::SdlRenderer* renderer = m_display->renderer()) m_pauseOverlay.draw(*renderer);
}

#ifdef __EMSCRIPTEN__
int Session::runInPage(std::function<void(int)> ended) {
  int status = prepare();
  if (status != 0) return closeOutputs(status);
  status = launch();
  if (status != 0) {
    shutdown();
    return closeOutputs(status);
  }
  // Progress lives in the browser's storage: every write is copied there.
  engine::Settings::instance().onWrite = [](const std::string& key, int value, bool stored) {
    engine::EventLog::emit((stored ? "store " : "store-failed ") + key + " " +
                           std::to_string(value));
    if (stored) engine_web::persist();
  };
  engine_web::watchVisibility([this](bool hidden) { windowSeen(!hidden); });
  engine_web::runFrames([this, ended = std::move(ended)] {
    std::optional<int> status = frame();
    if (!status) return true;
    shutdown();
    ended(closeOutputs(*status));
    return false;
  });
  return 0;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
int startSessionInPage(const Options& options, SessionOutcome* outcome,
                       std::function<void(int)> ended) {
  // The page keeps running the session after this returns.
  static std::unique_ptr<Session> s_session;
  s_session.reset();
  s_session = std::make_unique<Session>(options, outcome);
  return s_session->runInPage(std::move(ended));
}
#endif

int runSession(const Options& options, SessionOutcome* outcome) {
#ifdef __EMSCRIPTEN__
  const int status = startSessionInPage(options, outcome, &engine_web::reportExit);
  if (status) engine_web::reportExit(status);
  return status;
#else
  Session session(options, outcome);
  return session.run();
#endif
}

}  // namespace shell
