/*
 * Keeps the view's frame size at the window's drawable size and works out the scale again only
 * when that size changes.
 */
#include <engine_sdl/SdlWindowView.h>

namespace engine_sdl {

SdlWindowView::SdlWindowView(SdlWindow& window) : m_window(window) { refreshFrameSize(); }

void SdlWindowView::refreshFrameSize() {
  int w = 0, h = 0;
  m_window.drawableSize(w, h);
  if (w <= 0 || h <= 0) return;  // minimised: keep the last real size
  const engine::Size size{float(w), float(h)};
  if (size == getFrameSize()) return;
  setFrameSize(size);
  updateScale();
}

void SdlWindowView::setFullscreen(bool on) {
  m_window.setFullscreen(on);
  // The switch can change the drawable size, so it is read again.
  refreshFrameSize();
}

bool SdlWindowView::isFullscreen() const { return m_window.isFullscreen(); }

}  // namespace engine_sdl
