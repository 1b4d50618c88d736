/*
 * Builds the chain from window or offscreen surface to renderer to view for the chosen mode, and
 * takes it apart in reverse. open() makes all the pieces up front, and the view stays this
 * object's to delete until takeView() first hands it out. With no rendering there is a view alone,
 * so the renderer must be checked for null.
 */
#include "Display.h"

#include <engine/Director.h>

namespace shell {

std::unique_ptr<Display> Display::open(Mode mode, int width, int height, bool fullscreen,
                                       std::string& why, const std::string& renderer) {
  // The constructor is private, which std::make_unique cannot reach. An early return below
  // destroys this half-built object, which works because pointers not yet set are null.
  std::unique_ptr<Display> d(new Display);
  d->m_mode = mode;
  d->m_width = width;
  d->m_height = height;
  switch (mode) {
    case Mode::Window: {
      engine_sdl::SdlWindow::Config config;
      config.width = width;
      config.height = height;
      config.fullscreen = fullscreen;
      config.renderer = renderer;
      d->m_window = engine_sdl::SdlWindow::open(config, why);
      if (!d->m_window) return nullptr;
      d->m_renderer = std::make_unique<engine_sdl::SdlRenderer>(d->m_window->renderer());
      d->m_windowView = new engine_sdl::SdlWindowView(*d->m_window);
      d->m_view = d->m_windowView;
      break;
    }
    case Mode::Offscreen:
      d->m_offscreen = engine_sdl::SdlOffscreen::create(width, height);
      if (!d->m_offscreen) {
        why = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
              " offscreen surface";
        return nullptr;
      }
      d->m_renderer = std::make_unique<engine_sdl::SdlRenderer>(d->m_offscreen->renderer());
      d->m_renderer->drawsInto(d->m_offscreen->surface());
      d->m_view = new engine::HeadlessGLView(engine::Size(float(width), float(height)));
      break;
    case Mode::None:
      d->m_view = new engine::HeadlessGLView(engine::Size(float(width), float(height)));
      break;
  }
  return d;
}

void Display::drawOnDemand(bool on, bool newPictures) {
  // In the other modes both settings go off whatever was asked, which also keeps decoding ahead
  // on.
  on = on && m_mode == Mode::Offscreen;
  engine::Director::instance().setDrawOnDemand(on);
  engine::Director::instance().setDrawNewPictures(on && newPictures);
  if (m_renderer) m_renderer->setDecodeAhead(!on);
}

Display::~Display() {
  // Once taken, the view belongs to the director, and deleting it here too would free it twice.
  if (!m_viewTaken) delete m_view;
  // Textures still alive after this point must not reach a dead SDL renderer.
  if (m_renderer && &engine::currentRenderer() == m_renderer.get())
    engine::setCurrentRenderer(nullptr);
  // The renderer was built on the SDL renderer of the surface or window, so it goes before them.
  m_renderer.reset();
  m_offscreen.reset();
  m_window.reset();
}

engine::GLView* Display::takeView(const std::string& title) {
  if (m_viewTaken) return new engine::HeadlessGLView(engine::Size(float(m_width), float(m_height)));
  m_viewTaken = true;
  m_view->setTitle(title);
  if (m_window) m_window->setTitle(title);
  return m_view;
}

}  // namespace shell
