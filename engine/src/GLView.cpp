/*
 * Creates the view and maps between design coordinates, where y grows upwards, and frame pixels,
 * where it grows downwards. A new frame or design size recomputes the scales and offsets in
 * updateScale, and the viewport and both point conversions work from those stored numbers.
 */
#include <engine/GLView.h>

#include <algorithm>

namespace engine {

namespace {
GLView::Factory s_factory = nullptr;
GLContextAttrs s_contextAttrs;
}  // namespace

GLView* GLView::create(const std::string& title) {
  GLView* view = s_factory ? s_factory(title) : nullptr;
  // Also reached when a factory is set but returns null, so create always hands back a view.
  if (!view) view = new HeadlessGLView(Size(960, 640));
  if (view->getTitle().empty()) view->setTitle(title);
  return view;
}

void GLView::setFactory(Factory f) { s_factory = f; }

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { s_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return s_contextAttrs; }

void GLView::setFrameSize(Size s) {
  m_frameSize = s;
  updateScale();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
  m_designSize = Size(w, h);
  m_policy = policy;
  updateScale();
}

void GLView::updateScale() {
  if (m_designSize.width <= 0 || m_designSize.height <= 0) return;
  const float sx = m_frameSize.width / m_designSize.width;
  const float sy = m_frameSize.height / m_designSize.height;
  if (m_policy == ResolutionPolicy::ExactFit) {
    m_scaleX = sx;
    m_scaleY = sy;
    m_offsetX = m_offsetY = 0;
    return;
  }
  // The smaller ratio makes the whole design fit, and the spare room is split evenly. A 960x640
  // design in a 1920x1200 frame gets scale 1.875, is 1800 pixels wide and starts 60 pixels from
  // the left.
  const float s = std::min(sx, sy);
  m_scaleX = m_scaleY = s;
  m_offsetX = (m_frameSize.width - m_designSize.width * s) / 2;
  m_offsetY = (m_frameSize.height - m_designSize.height * s) / 2;
}

Rect GLView::getViewportRect() const {
  return Rect(m_offsetX, m_offsetY, m_designSize.width * m_scaleX, m_designSize.height * m_scaleY);
}

Vec2 GLView::framePixelToDesign(Vec2 pixel) const {
  if (m_scaleX == 0 || m_scaleY == 0) return {};
  return {(pixel.x - m_offsetX) / m_scaleX, m_designSize.height - (pixel.y - m_offsetY) / m_scaleY};
}

Vec2 GLView::designToFramePixel(Vec2 design) const {
  return {design.x * m_scaleX + m_offsetX, (m_designSize.height - design.y) * m_scaleY + m_offsetY};
}

}  // namespace engine
