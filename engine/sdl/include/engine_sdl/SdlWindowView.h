#pragma once

#include <engine/GLView.h>
#include <engine_sdl/SdlWindow.h>

namespace engine_sdl {

// The engine's view of a desktop window: its frame is the window's drawable
// area in pixels and follows every resize, keeping the design policy.
class SdlWindowView : public engine::GLView {
 public:
  explicit SdlWindowView(SdlWindow& window);

  // Re-reads the drawable size after a resize, a fullscreen switch or a move
  // to a screen of another pixel density.
  void refreshFrameSize();

  void setFullscreen(bool on) override;
  bool isFullscreen() const override;
  void toggleFullscreen() { setFullscreen(!isFullscreen()); }

  SdlWindow& window() const { return m_window; }

 private:
  SdlWindow& m_window;
};

}  // namespace engine_sdl
