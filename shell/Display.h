#pragma once

#include <engine/GLView.h>
#include <engine/Renderer.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>
#include <engine_sdl/SdlWindow.h>
#include <engine_sdl/SdlWindowView.h>

#include <memory>
#include <string>

namespace shell {

// Where frames go: a desktop window, an offscreen surface (--headless) or
// nowhere (--no-render). Owns the SDL objects; the view it makes is handed to
// the director, which owns it from then on.
class Display {
 public:
  enum class Mode { Window, Offscreen, None };

  // nullptr and the reason on failure. SDL video must be initialised for a window.
  // `renderer` is the window's renderer choice: "auto", "gpu" or "software".
  static std::unique_ptr<Display> open(Mode mode, int width, int height, bool fullscreen,
                                       std::string& why, const std::string& renderer = "auto");
  ~Display();

  Mode mode() const { return m_mode; }
  // Offscreen, frames are drawn only when a screenshot asks for their pixels
  // (and pictures decoded when first drawn), unless every frame is wanted.
  // With `newPictures`, each picture is drawn in the first frame that shows
  // it (decoded then, none ahead).
  void drawOnDemand(bool on, bool newPictures = false);
  // The view for the director; the first call hands out the view made at
  // open(), later calls make plain headless views.
  engine::GLView* takeView(const std::string& title);
  bool viewTaken() const { return m_viewTaken; }
  // The window view while the director holds it (null in headless modes).
  engine_sdl::SdlWindowView* windowView() const { return m_windowView; }
  engine_sdl::SdlWindow* window() const { return m_window.get(); }
  // Null with --no-render.
  engine_sdl::SdlRenderer* renderer() const { return m_renderer.get(); }

 private:
  Display() = default;
  Mode m_mode = Mode::None;
  std::unique_ptr<engine_sdl::SdlWindow> m_window;
  std::unique_ptr<engine_sdl::SdlOffscreen> m_offscreen;
  std::unique_ptr<engine_sdl::SdlRenderer> m_renderer;
  engine::GLView* m_view = nullptr;
  engine_sdl::SdlWindowView* m_windowView = nullptr;
  bool m_viewTaken = false;
  int m_width = 0, m_height = 0;
};

}  // namespace shell
