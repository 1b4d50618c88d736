/*
 * Draws without a window, into a surface in memory whose pixels can be read back.
 */
#include <engine_sdl/SdlOffscreen.h>

namespace engine_sdl {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Ownership passes only once both exist; the failure path above frees by hand.
  std::unique_ptr<SdlOffscreen> result(new SdlOffscreen);
  result->m_surface = surface;
  result->m_renderer = renderer;
  return result;
}

SdlOffscreen::~SdlOffscreen() {
  // The renderer draws into the surface, so it goes first.
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

Uint32 SdlOffscreen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return 0;
  // The pitch is in bytes and may exceed w * 4.
  const Uint8* p = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
  // Packed as 0xRRGGBBAA on any byte order: opaque red gives 0xFF0000FF.
  return (Uint32(p[0]) << 24) | (Uint32(p[1]) << 16) | (Uint32(p[2]) << 8) | Uint32(p[3]);
}

}  // namespace engine_sdl
