#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine_sdl {

// Draws done by the renderer itself instead of through SDL's software
// renderer, giving the very pixels SDL's own blit would, only faster: SDL
// copies an opaque picture onto the window one pixel at a time, masking off
// its alpha, where this copies whole rows; and it blends tinted pictures
// (level select's outlined numbers) with the full arithmetic on every
// pixel, where this skips the pixels that come out unchanged.

// 32-bit pixels, rows `pitch` bytes apart.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// Clips a copy of the `src` part of a picture `fromW` x `fromH` pixels to
// `dst` (its top-left corner; the size is the source's) within `clip`, as
// SDL_BlitSurface does. False when nothing is left to copy; otherwise `src`
// and `dst` are the part copied and where it lands.
bool clipOneToOne(SDL_Rect& src, SDL_Rect& dst, int fromW, int fromH, const SDL_Rect& clip);

// Copies the clipped part of 32-bit ARGB pixels onto XRGB pixels, the
// unused byte left 0: what SDL writes when it copies an ARGB picture onto an
// XRGB window without blending.
void copyDroppingAlpha(const PixelRows& from, const SDL_Rect& src, PixelRows& to,
                       const SDL_Rect& dst);

// What a blend multiplies a picture by (255 each: nothing).
struct Tint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// Blends the `src` part of 32-bit pixels with alpha (ARGB, or ABGR: text)
// onto XRGB pixels over `dst`, tinted, scaled when the sizes differ by
// sampling the nearest pixel, as SDL's general blenders do: their stepping,
// their rounding, the unused byte left 0. `dst` must lie within `to`. (An
// untinted one-to-one blend SDL does with other arithmetic of its own.)
void blendLikeSdl(const PixelRows& from, const SDL_Rect& src, bool argb, const Tint& tint,
                  PixelRows& to, const SDL_Rect& dst);

}  // namespace engine_sdl
