#include <engine_sdl/SdlWindow.h>

#include <engine_sdl/SdlRendererChoice.h>

#include "SdlWindowManager.h"

#include <engine/Log.h>

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace engine_sdl {

namespace {

// A window asked for larger than the screen's usable area is shrunk to fit
// it, keeping its shape, and the window is centred in that area.
SDL_Rect placeOnScreen(int width, int height) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
  const double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
  const int w = std::max(1, int(width * fit)), h = std::max(1, int(height * fit));
  return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

// The pixels the software renderer draws into are new memory (shared with
// the X server), each page of it mapped in by the kernel the first time it
// is written: 2-2.5 ms of the first frame for a 960x640 window. A thread
// has the kernel map them in ahead, without writing a pixel (so the frame
// it races with draws the same picture), while the game builds its first
// screen. Kernels before 5.14 do not know the request and nothing changes.
std::thread mapInPixels(SDL_Window* window) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || !surface->pixels || surface->h <= 0) return {};
  const std::uintptr_t page = 4096;
  const auto first = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const std::uintptr_t start = first & ~(page - 1);
  const std::size_t length = first + std::size_t(surface->pitch) * std::size_t(surface->h) - start;
  return std::thread(
      [start, length] { madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE); });
#else
  (void)window;
  return {};
#endif
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, std::string& why) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Fullscreen is set up once the window exists, for only then can we ask
  // who will carry it out; hidden until then, so it never flashes windowed.
  if (config.fullscreen) flags |= SDL_WINDOW_HIDDEN;
  const SDL_Rect place = placeOnScreen(config.width, config.height);
  SDL_Window* window =
      SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!window) {
    why = SDL_GetError();
    return nullptr;
  }
  RendererChoice choice = RendererChoice::Auto;
  parseRendererChoice(config.renderer, choice);
  std::string chosen;
  SDL_Renderer* renderer = createWindowRenderer(window, choice, chosen, why);
  if (renderer) engine::Log::debug("sdl", "renderer: " + chosen);
  if (!renderer) {
    why = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> result(new SdlWindow);
  result->m_window = window;
  result->m_renderer = renderer;
  if (result->softwareRenderer()) result->m_pagesMapper = mapInPixels(window);
  if (config.fullscreen) {
    result->setFullscreen(true);
    SDL_ShowWindow(window);
  }
  return result;
}

SdlWindow::~SdlWindow() {
  if (m_pagesMapper.joinable()) m_pagesMapper.join();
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

bool SdlWindow::softwareRenderer() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

void SdlWindow::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  if (m_coversScreen || (on && !windowManagerDoesFullscreen(m_window))) {
    coverScreen(on);
    return;
  }
  SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// With nobody to make the window fullscreen, the window itself takes the
// whole screen (the desktop's own mode) as a borderless window, and gives it
// back at its old place and size.
void SdlWindow::coverScreen(bool on) {
  if (on) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &screen) != 0)
      return;
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, screen.x, screen.y);
    SDL_SetWindowSize(m_window, screen.w, screen.h);
  } else {
    SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
    SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    SDL_SetWindowBordered(m_window, SDL_TRUE);
  }
  m_coversScreen = on;
}

bool SdlWindow::isFullscreen() const {
  return m_coversScreen || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine_sdl
