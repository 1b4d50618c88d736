#pragma once

#include <SDL.h>

#include <memory>

namespace engine_sdl {

// A frame-sized RGBA surface with SDL's software renderer on it: drawing and
// screenshots without a window, a display or a GPU.
class SdlOffscreen {
 public:
  // nullptr if the surface cannot be made (out of memory, absurd size).
  static std::unique_ptr<SdlOffscreen> create(int width, int height);
  ~SdlOffscreen();
  SdlOffscreen(const SdlOffscreen&) = delete;
  SdlOffscreen& operator=(const SdlOffscreen&) = delete;

  SDL_Renderer* renderer() const { return m_renderer; }
  SDL_Surface* surface() const { return m_surface; }
  // The colour at a pixel as 0xRRGGBBAA (for tests).
  Uint32 pixel(int x, int y) const;

 private:
  SdlOffscreen() = default;
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_renderer = nullptr;
};

}  // namespace engine_sdl
