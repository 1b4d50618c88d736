#include <engine_sdl/SdlWindow.h>

namespace engine_sdl {

SdlWindow* SdlWindow::open(const Config& config, std::string& why) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (!window) {
    why = SDL_GetError();
    return nullptr;
  }
  // Prefer the GPU, but a machine without one still gets a picture.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    why = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  auto* result = new SdlWindow;
  result->m_window = window;
  result->m_renderer = renderer;
  return result;
}

SdlWindow::~SdlWindow() {
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
}

void SdlWindow::drawableSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) SDL_GetWindowSize(m_window, &w, &h);
}

float SdlWindow::pixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  drawableSize(pw, ph);
  SDL_GetWindowSize(m_window, &ww, &wh);
  if (ww <= 0 || pw <= 0) return 1.0f;
  return float(pw) / float(ww);
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

void SdlWindow::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::isFullscreen() const {
  return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine_sdl
