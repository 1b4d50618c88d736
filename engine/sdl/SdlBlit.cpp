#include "SdlBlit.h"

#include <algorithm>
#include <cstddef>

namespace engine_sdl {

bool clipOneToOne(SDL_Rect& src, SDL_Rect& dst, int fromW, int fromH, const SDL_Rect& clip) {
  // The source first, against the picture (moving the place along with it)...
  int srcX = src.x, srcY = src.y, w = src.w, h = src.h;
  if (srcX < 0) {
    w += srcX;
    dst.x -= srcX;
    srcX = 0;
  }
  w = std::min(w, fromW - srcX);
  if (srcY < 0) {
    h += srcY;
    dst.y -= srcY;
    srcY = 0;
  }
  h = std::min(h, fromH - srcY);
  // ...then the place, against the clip.
  if (const int dx = clip.x - dst.x; dx > 0) {
    w -= dx;
    dst.x += dx;
    srcX += dx;
  }
  if (const int dx = dst.x + w - clip.x - clip.w; dx > 0) w -= dx;
  if (const int dy = clip.y - dst.y; dy > 0) {
    h -= dy;
    dst.y += dy;
    srcY += dy;
  }
  if (const int dy = dst.y + h - clip.y - clip.h; dy > 0) h -= dy;
  if (w <= 0 || h <= 0) return false;
  src = SDL_Rect{srcX, srcY, w, h};
  dst.w = w;
  dst.h = h;
  return true;
}

void copyDroppingAlpha(const PixelRows& from, const SDL_Rect& src, PixelRows& to,
                       const SDL_Rect& dst) {
  for (int y = 0; y < src.h; ++y) {
    const std::uint32_t* in =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(from.pixels) +
                                               std::ptrdiff_t(src.y + y) * from.pitch) +
        src.x;
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<Uint8*>(to.pixels) +
                                                          std::ptrdiff_t(dst.y + y) * to.pitch) +
                         dst.x;
    for (int x = 0; x < src.w; ++x) out[x] = in[x] & 0x00FFFFFFu;
  }
}

void blendLikeSdl(const PixelRows& from, const SDL_Rect& src, bool argb, const Tint& tint,
                  PixelRows& to, const SDL_Rect& dst) {
  const bool tinted = (tint.r & tint.g & tint.b) != 255, faded = tint.a != 255;
  // Where red and blue sit in a source pixel.
  const int redShift = argb ? 16 : 0, blueShift = argb ? 0 : 16;
  const int stepY = (src.h << 16) / dst.h, stepX = (src.w << 16) / dst.w;
  Uint32 atY = Uint32(stepY / 2);
  for (int y = 0; y < dst.h; ++y, atY += Uint32(stepY)) {
    const std::uint32_t* in = reinterpret_cast<const std::uint32_t*>(
                                  reinterpret_cast<const Uint8*>(from.pixels) +
                                  std::ptrdiff_t(src.y + int(atY >> 16)) * from.pitch) +
                              src.x;
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<Uint8*>(to.pixels) +
                                                          std::ptrdiff_t(dst.y + y) * to.pitch) +
                         dst.x;
    Uint32 atX = Uint32(stepX / 2);
    for (int x = 0; x < dst.w; ++x, atX += Uint32(stepX)) {
      const std::uint32_t s = in[atX >> 16];
      std::uint32_t a = s >> 24;
      if (faded) a = a * tint.a / 255;
      // Clear: the colour stays (the unused byte does not).
      if (a == 0) {
        out[x] &= 0x00FFFFFFu;
        continue;
      }
      std::uint32_t r = (s >> redShift) & 0xFF, g = (s >> 8) & 0xFF, b = (s >> blueShift) & 0xFF;
      if (tinted) {
        r = r * tint.r / 255;
        g = g * tint.g / 255;
        b = b * tint.b / 255;
      }
      if (a == 255) {
        out[x] = r << 16 | g << 8 | b;
        continue;
      }
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
      const std::uint32_t d = out[x], keep = 255 - a;
      r += keep * ((d >> 16) & 0xFF) / 255;
      g += keep * ((d >> 8) & 0xFF) / 255;
      b += keep * (d & 0xFF) / 255;
      out[x] = r << 16 | g << 8 | b;
    }
  }
}

}  // namespace engine_sdl
