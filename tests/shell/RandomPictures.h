// Pictures of random colours, and a hidden window of SDL's software
// renderer, for the tests that draw the same frames two ways and compare
// every byte.
#pragma once

#include <engine/Texture.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <random>
#include <string>

namespace test_pictures {

// Writes a PNG of random colours; `alpha` 255 makes it opaque, -1 gives
// every pixel a random alpha (clear and opaque ones among them). False when
// it could not be written.
inline bool saveRandomPng(const std::string& path, int w, int h, int alpha, std::mt19937& random) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 a = alpha >= 0 ? Uint32(alpha) : Uint32(random() % 4 == 0 ? 0 : random() % 256);
      if (alpha < 0 && random() % 4 == 0) a = 255;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (random() & 0xFFFFFF00u) | a;
    }
  const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

// Writes a PNG of random colours whose alpha comes in runs along each row,
// 1 to 12 pixels long, each clear, opaque or random pixel by pixel: what
// sprites are made of, and what blenders that skip clear or copy opaque
// stretches must get right at every length and offset.
inline bool saveRunsPng(const std::string& path, int w, int h, std::mt19937& random) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y) {
    int left = 0;
    unsigned kind = 0;
    for (int x = 0; x < w; ++x, --left) {
      if (left <= 0) {
        left = int(1 + random() % 12);
        kind = random() % 3;
      }
      const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : Uint32(random() % 256);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (random() & 0xFFFFFF00u) | a;
    }
  }
  const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

// RGBA bytes as text is made in memory: random colours, clear, opaque and
// in between.
inline engine::Texture::Pixels randomTextPixels(int w, int h, std::mt19937& random) {
  engine::Texture::Pixels pixels(std::size_t(w) * std::size_t(h) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = Uint8(random());
    const unsigned pick = random() % 4;
    pixels[i + 3] = Uint8(pick == 0 ? 0 : pick == 1 ? 255 : random());
  }
  return pixels;
}

// A hidden window (32-bit XRGB with SDL's dummy driver, as with X) and SDL's
// software renderer drawing straight into its pixels; null when either
// cannot be made.
inline SDL_Renderer* softwareWindow(int w, int h, SDL_Window*& window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  return window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
}

}  // namespace test_pictures
