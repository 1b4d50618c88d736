#pragma once

#include <SDL.h>

#include <engine/Geometry.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_sdl {

// A picture turned (and scaled or mirrored) with bilinear sampling, written
// into a buffer the renderer then blends onto the frame. SDL's software
// renderer turns a picture smoothly by making a new one at every draw, which
// for a large picture costs several times the rest of the frame; this writes
// only the pixels the picture covers, in one pass.
struct TurnedPicture {
  // The whole upload, 32-bit pixels with alpha, row after row.
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  // The part of it drawn, in upload pixels.
  float sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
  // Where that part's top-left, top-right and bottom-left corners land, in
  // frame pixels.
  engine::Vec2 topLeft, topRight, bottomLeft;
};

// The frame pixels the picture touches, within a frame of the given size;
// empty when it shows nowhere.
SDL_Rect turnedBounds(const TurnedPicture& picture, int frameW, int frameH);

// Writes the picture's pixels over `bounds` into `out` (rows `pitch` bytes
// apart, `out` at the bounds' top-left), each the picture's colour at that
// pixel's centre, clear where it does not reach. The colour is sampled
// between the four nearest pixels; beyond the drawn part the picture fades
// out over half a pixel.
void drawTurned(const TurnedPicture& picture, SDL_Rect bounds, std::uint32_t* out, int pitch);

// True where SDL blends such a picture onto a window's XRGB pixels one to
// one, untinted, with the arithmetic blendTurned has (its MMX blitter, on
// x86 processors); elsewhere its arithmetic is another's.
bool blendsTurnedLikeSdl();

// What SDL's one-to-one blend of an ARGB picture onto XRGB pixels writes on
// x86 processors (its MMX blitter), for one pixel: each channel, the spare
// byte too (its alpha taken as 255 for the picture's), as
// (s * a >> 8) + (d * (255 - a) >> 8).
inline std::uint32_t blendLikeSdlMmx(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t keep = 255 - a;
#if defined(__SSE2__)
  // In 16-bit lanes, as the blitter works.
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s)), zero);
  const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(d)), zero);
  const auto lane = [](std::uint32_t v) { return std::int16_t(v); };
  const __m128i by = _mm_set_epi16(0, 0, 0, 0, 255, lane(a), lane(a), lane(a));
  const __m128i sum =
      _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, by), 8),
                    _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_set1_epi16(lane(keep))), 8));
  return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
  auto lane = [&](int shift, std::uint32_t by) {
    const std::uint32_t v =
        (((s >> shift) & 0xffu) * by >> 8) + (((d >> shift) & 0xffu) * keep >> 8);
    return std::min<std::uint32_t>(v, 255) << shift;
  };
  return lane(24, 255) | lane(16, a) | lane(8, a) | lane(0, a);
#endif
}

// Blends the picture, as drawTurned writes it, straight onto XRGB frame
// pixels over `bounds` (`frame` at the bounds' top-left, rows `pitch` bytes
// apart), as SDL's one-to-one untinted blend of drawTurned's pixels would:
// the pixels it leaves clear are not touched, and no buffer is written.
void blendTurned(const TurnedPicture& picture, SDL_Rect bounds, std::uint32_t* frame, int pitch);

}  // namespace engine_sdl
