// Pictures of random colours, a hidden window of SDL's software
// renderer and the game's renderer drawing into it or headless, for the
// tests that draw the same frames two ways and compare every byte.
#pragma once

#include <engine/Texture.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace test_pictures {

// RGBA rows to an open file as an uncompressed, unfiltered PNG; false on
// libpng's error (it jumps back here).
inline bool writeStoredPng(std::FILE* file, png_structp png, png_infop info, int w, int h,
                           const std::vector<png_byte>& rgba) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 0);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[std::size_t(y) * std::size_t(w) * 4]);
  png_write_end(png, info);
  return true;
}

// Writes a PNG of random colours; `alpha` 255 makes it opaque, -1 gives
// every pixel a random alpha (clear and opaque ones among them). False when
// it could not be written. Stored uncompressed and unfiltered: random
// pixels do not compress, and every target that draws them decodes them
// again, through the same decoder as any PNG (a 960x640 one in about 5 ms
// instead of 25, and written in 10 instead of 200).
inline bool saveRandomPng(const std::string& path, int w, int h, int alpha, std::mt19937& random) {
  std::vector<png_byte> rgba(std::size_t(w) * std::size_t(h) * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    Uint32 a = alpha >= 0 ? Uint32(alpha) : Uint32(random() % 4 == 0 ? 0 : random() % 256);
    if (alpha < 0 && random() % 4 == 0) a = 255;
    const Uint32 colour = random();
    rgba[i] = png_byte(colour >> 24);
    rgba[i + 1] = png_byte(colour >> 16);
    rgba[i + 2] = png_byte(colour >> 8);
    rgba[i + 3] = png_byte(a);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = png && info && writeStoredPng(file, png, info, w, h, rgba);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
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

// The game's renderer on SDL's software renderer, drawing into such a window
// or into the headless surface. Empty (no renderer) when either cannot be
// made.
struct DrawTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine_sdl::SdlOffscreen> offscreen;
  std::unique_ptr<engine_sdl::SdlRenderer> renderer;

  DrawTarget(int w, int h, bool inWindow) {
    if (inWindow) {
      sdl = softwareWindow(w, h, window);
      if (sdl) renderer = std::make_unique<engine_sdl::SdlRenderer>(sdl);
      return;
    }
    offscreen = engine_sdl::SdlOffscreen::create(w, h);
    if (offscreen) {
      renderer = std::make_unique<engine_sdl::SdlRenderer>(offscreen->renderer());
      renderer->drawsInto(offscreen->surface());
    }
  }
  DrawTarget(const DrawTarget&) = delete;
  DrawTarget& operator=(const DrawTarget&) = delete;
  ~DrawTarget() {
    renderer.reset();
    offscreen.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Surface* surface() const {
    return offscreen ? offscreen->surface() : window ? SDL_GetWindowSurface(window) : nullptr;
  }
  SDL_Renderer* sdlRenderer() const { return offscreen ? offscreen->renderer() : sdl; }
};

}  // namespace test_pictures
