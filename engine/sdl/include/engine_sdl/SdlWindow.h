#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

namespace engine_sdl {

// The desktop window and its SDL renderer. Owned by the shell rather than by
// the GLView: the director may delete its view whenever it likes, but the
// window must outlive every texture drawn into it.
class SdlWindow {
 public:
  struct Config {
    std::string title = "rookwarden";
    int width = 960;  // window points; the drawable may be larger on high-DPI screens
    int height = 640;
    bool fullscreen = false;
    // "auto", "gpu" or "software" (see SdlRendererChoice.h); anything else
    // is taken as "auto".
    std::string renderer = "auto";
  };

  // Opens the window; nullptr (and the reason in `why`) when there is no display.
  // SDL's video subsystem must already be initialised.
  static std::unique_ptr<SdlWindow> open(const Config& config, std::string& why);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return m_window; }
  SDL_Renderer* renderer() const { return m_renderer; }
  // True when SDL's software renderer draws straight into the window.
  bool softwareRenderer() const;

  // Drawable size in pixels (larger than the window size on high-DPI screens).
  void drawableSize(int& w, int& h) const;
  // Drawable pixels per window coordinate, which is what mouse events use.
  float pixelsPerPoint() const;

  void setTitle(const std::string& title);
  // Fullscreen at the desktop's mode; the drawable size follows the window
  // actually got (see drawableSize).
  void setFullscreen(bool on);
  bool isFullscreen() const;

 private:
  SdlWindow() = default;
  void coverScreen(bool on);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  // Maps in the pages of the pixels the software renderer draws into (see
  // SdlWindow.cpp), while the game builds its first screen.
  std::thread m_pagesMapper;
  // Fullscreen done by covering the screen with the window, and where the
  // window stood before.
  bool m_coversScreen = false;
  SDL_Rect m_windowed{0, 0, 0, 0};
};

}  // namespace engine_sdl
