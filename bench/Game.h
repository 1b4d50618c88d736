#pragma once

#include <engine/Engine.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/HelloWorld.h"

class GameHarness;

namespace bench {

// Nanoseconds on a clock (CLOCK_MONOTONIC, CLOCK_THREAD_CPUTIME_ID, ...).
std::int64_t nowNs(int clock);
std::int64_t wallNs();
std::int64_t threadCpuNs();

// Where the game's files are: the folder of this executable (the game, its
// library and res/ sit beside it) and the winning scripts in the source tree.
std::string binDir();
std::string solutionsDir();
std::string solutionPath(int level);
// Levels 1..20 that have a winning script, and those that do not yet.
std::vector<int> levelsWithSolutions();
std::vector<int> levelsWithoutSolutions();
// "4, 7-9, 12" for messages.
std::string listLevels(const std::vector<int>& levels);

// Resident memory of this process (from /proc/self/statm), in bytes.
std::int64_t residentBytes();

// The SDL software renderer drawing into a frame-sized surface, as the shell
// does with --headless, wrapped so every frame's CPU time is known.
class SoftwareScreen : public engine::Renderer {
 public:
  static std::unique_ptr<SoftwareScreen> open(int width, int height, std::string& why);
  ~SoftwareScreen() override;

  void beginFrame(int w, int h) override;
  void drawQuad(const engine::QuadCommand& quad) override;
  void endFrame() override;
  engine::Texture* renderText(const std::string& text, const std::string& fontName,
                              float fontSize) override;
  void prepareTexture(engine::Texture& texture) override;
  void texturesPurged() override;
  void coverAhead(const engine::QuadCommand* later, std::size_t count) override;

  // Thread CPU time of the last frame drawn, from beginFrame to the end of
  // endFrame (the scene walk, every quad, the present).
  std::int64_t lastFrameCpuNs() const { return m_lastCpuNs; }
  long lastFrameQuads() const { return m_lastQuads; }

 private:
  SoftwareScreen() = default;
  std::unique_ptr<engine_sdl::SdlOffscreen> m_offscreen;
  std::unique_ptr<engine_sdl::SdlRenderer> m_sdl;
  std::int64_t m_start = 0;
  std::int64_t m_lastCpuNs = 0;
  long m_quads = 0;
  long m_lastQuads = 0;
};

// The real game in this process on the 60 Hz headless clock, as the shell runs
// it: seed 1, a silent audio engine, a settings file of its own, the generated
// asset pack, and either nothing drawn (rendering off) or the software
// renderer. One at a time.
class Game {
 public:
  // The bench plays the game as players get it unless asked for the classic rules.
  explicit Game(SoftwareScreen* screen = nullptr, bool classic = false);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static constexpr double kFrame = 1.0 / 60;
  void frame() { engine::Director::instance().mainLoop(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void gotoScreen(int n);  // as a script's "level N": no frame is run
  HelloWorld* layer() const;
  // The screen the last "screen N" event named.
  int screen() const { return m_screen; }
  std::uint64_t frameNumber() const { return engine::Director::instance().frameCount(); }

  // Every game event also goes here (after the screen is noted).
  std::function<void(const std::string&)> onEvent;

  // Plays the winning script of a level the way --solve does; `perFrame` runs
  // after every frame. False (and the reason) if it fails.
  bool playSolution(int level, const std::function<void()>& perFrame, std::string& why);

  // A level's winning script played a few frames at a time.
  class Script {
   public:
    // False (and why) when the script cannot be loaded.
    bool start(Game& game, int level, std::string& why);
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    // Runs up to n frames of the script: the frames it ran (fewer once it ends).
    int frames(int n);
    bool failed() const { return m_failed; }
    const std::string& error() const;

   private:
    struct Run;
    std::unique_ptr<Run> m_run;
    bool m_failed = false;
  };

 private:
  std::unique_ptr<GameHarness> m_harness;
  SoftwareScreen* m_renderer = nullptr;
  int m_screen = -1;
};

// SDL_image and SDL_ttf, once per process.
bool startMediaOnce(std::string& why);

}  // namespace bench
