#include "SdlTurnLikeSdl.h"

#include "SdlTurn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_sdl {

namespace {

using Pixel = std::uint32_t;

constexpr int kHalf = 1 << 15;  // half a pixel in 16.16

// A point of the picture turned about `centre` as SDL turns its corners.
void turnPoint(double sx, double sy, double sine, double cosine, SDL_FPoint centre, double& dx,
               double& dy) {
  sx -= centre.x;
  sy -= centre.y;
  dx = cosine * sx - sine * sy;
  dy = sine * sx + cosine * sy;
  dx += centre.x;
  dy += centre.y;
}

#if defined(__SSE2__)

// (d * weight) >> 16 in each 16-bit lane, for d within +-255 and weight
// 0-65535, exactly: the signed high product reads a weight from half way up
// as weight - 65536, which adding d once more puts right.
inline __m128i scaleLanes(__m128i d, int weight) {
  const __m128i w = _mm_set1_epi16(std::int16_t(std::uint16_t(weight)));
  const __m128i high = _mm_mulhi_epi16(d, w);
  return weight >= 0x8000 ? _mm_add_epi16(high, d) : high;
}

// SDL's mix of four pixels, byte by byte as the plain version below, both
// rows at once in 16-bit lanes.
inline Pixel mixLikeSdl(Pixel c00, Pixel c01, Pixel c10, Pixel c11, int ex, int ey) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i left = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(c00)), _mm_cvtsi32_si128(int(c10))), zero);
  const __m128i right = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(c01)), _mm_cvtsi32_si128(int(c11))), zero);
  // Along the rows: each stays within its two bytes, so no byte overflows.
  const __m128i rows = _mm_add_epi16(scaleLanes(_mm_sub_epi16(right, left), ex), left);
  const __m128i lower = _mm_srli_si128(rows, 8);
  const __m128i mixed = _mm_add_epi16(scaleLanes(_mm_sub_epi16(lower, rows), ey), rows);
  return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}

#else

// One byte of SDL's mix: a to b, `weight` parts of 65536 of the way.
inline int mixByte(int a, int b, int weight) { return ((((b - a) * weight) >> 16) + a) & 0xff; }

// SDL's mix of four pixels, byte by byte: along the row first, then down.
inline Pixel mixLikeSdl(Pixel c00, Pixel c01, Pixel c10, Pixel c11, int ex, int ey) {
  Pixel out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int t1 = mixByte(int(c00 >> shift) & 0xff, int(c01 >> shift) & 0xff, ex);
    const int t2 = mixByte(int(c10 >> shift) & 0xff, int(c11 >> shift) & 0xff, ex);
    out |= Pixel(mixByte(t1, t2, ey)) << shift;
  }
  return out;
}

#endif

template <bool kSmooth, bool kMirrored>
void blendRows(const SdlTurnCall& call, const SdlTurnBox& turn, int x0, int y0, int w, int h,
               PixelRows& frame, int frameX, int frameY) {
  const SourceRows& src = call.source;
  const int rowPixels = src.pitch / int(sizeof(Pixel));
  const int lastX = src.w - 1, lastY = src.h - 1;
  const int cx = int(call.centre.x * 65536.0), cy = int(call.centre.y * 65536.0);
  const int icos = turn.stepX, isin = turn.stepY;
  // Where a sample's top-left pixel may lie (16.16): for a mix, with its
  // right and lower neighbours inside too.
  const std::int64_t loX = kSmooth && kMirrored ? 1 << 16 : 0;
  const std::int64_t hiX = std::int64_t(kSmooth && !kMirrored ? lastX : src.w) << 16;
  const std::int64_t hiY = std::int64_t(kSmooth ? lastY : src.h) << 16;
  for (int row = y0; row < y0 + h; ++row) {
    const double sx = turn.box.x + 0 + 0.5 - call.centre.x;
    const double sy = turn.box.y + row + 0.5 - call.centre.y;
    const int rowX = int((icos * sx - isin * sy) + cx - kHalf);
    const int rowY = int((isin * sx + icos * sy) + cy - kHalf);
    int first = x0, last = x0 + w - 1;
    narrowToSpan(rowX, icos, loX, hiX, first, last);
    narrowToSpan(rowY, isin, 0, hiY, first, last);
    Pixel* out = reinterpret_cast<Pixel*>(reinterpret_cast<std::uint8_t*>(frame.pixels) +
                                          std::ptrdiff_t(frameY + row - y0) * frame.pitch) +
                 (frameX - x0);
    int sdx = rowX + first * icos, sdy = rowY + first * isin;
    for (int col = first; col <= last; ++col, sdx += icos, sdy += isin) {
      int dx = sdx >> 16;
      const int dy = sdy >> 16;
      if constexpr (kMirrored) dx = lastX - dx;
      const Pixel* at = src.pixels + std::ptrdiff_t(dy) * rowPixels + dx;
      Pixel p;
      if constexpr (kSmooth) {
        Pixel c00 = at[0], c01 = at[1], c10 = at[rowPixels], c11 = at[rowPixels + 1];
        if constexpr (kMirrored) {
          std::swap(c00, c01);
          std::swap(c10, c11);
        }
        // Clear all round blends to nothing; one colour all round mixes to
        // itself.
        if (((c00 | c01 | c10 | c11) >> 24) == 0) continue;
        p = c00 == c01 && c00 == c10 && c00 == c11
                ? c00
                : mixLikeSdl(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
      } else {
        p = *at;
      }
      out[col] = blendLikeSdlMmx(p, out[col]);
    }
  }
}

}  // namespace

bool blendsOntoLikeSdlMmx(Uint32 pictureFormat, Uint32 targetFormat) {
  int bits = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0, tr = 0, tg = 0, tb = 0, ta = 0;
  if (!blendsLikeSdlMmx() || !SDL_PixelFormatEnumToMasks(pictureFormat, &bits, &r, &g, &b, &a) ||
      bits != 32 || !SDL_PixelFormatEnumToMasks(targetFormat, &bits, &tr, &tg, &tb, &ta) ||
      bits != 32)
    return false;
  // Whole bytes each (the blitter's own test), the same colours, alpha on top.
  const auto byte = [](Uint32 mask) {
    return mask == 0xffu || mask == 0xff00u || mask == 0xff0000u || mask == 0xff000000u;
  };
  return a == 0xff000000u && r == tr && g == tg && b == tb && byte(r) && byte(g) && byte(b);
}

bool turnsLikeSdl(double degrees) {
  const int quarters = int(degrees / 90);
  return quarters != degrees / 90;
}

SdlTurnBox turnBoxLikeSdl(int width, int height, double degrees, SDL_FPoint centre) {
  const double radians = degrees * (std::numbers::pi / 180.0);
  const double sine = std::sin(radians), cosine = std::cos(radians);
  double x[4], y[4];
  // The corner pixels' centres.
  turnPoint(0.5, 0.5, sine, cosine, centre, x[0], y[0]);
  turnPoint(width - 0.5, 0.5, sine, cosine, centre, x[1], y[1]);
  turnPoint(0.5, height - 0.5, sine, cosine, centre, x[2], y[2]);
  turnPoint(width - 0.5, height - 0.5, sine, cosine, centre, x[3], y[3]);
  const int minX = int(std::floor(std::min(std::min(x[0], x[1]), std::min(x[2], x[3]))));
  const int maxX = int(std::ceil(std::max(std::max(x[0], x[1]), std::max(x[2], x[3]))));
  const int minY = int(std::floor(std::min(std::min(y[0], y[1]), std::min(y[2], y[3]))));
  const int maxY = int(std::ceil(std::max(std::max(y[0], y[1]), std::max(y[2], y[3]))));
  SdlTurnBox turn;
  turn.box = SDL_Rect{minX, minY, maxX - minX, maxY - minY};
  // Turned the other way round: SDL steps through the source.
  turn.stepX = int(cosine * 65536.0);
  turn.stepY = int(-sine * 65536.0);
  return turn;
}

void blendTurnLikeSdl(const SdlTurnCall& call, PixelRows& frame, const SDL_Rect& clip) {
  if (call.source.w <= 0 || call.source.h <= 0) return;
  const SdlTurnBox turn = turnBoxLikeSdl(call.place.w, call.place.h, call.degrees, call.centre);
  // The turned copy blitted at the place, clipped as SDL clips a blit.
  SDL_Rect from{0, 0, turn.box.w, turn.box.h};
  SDL_Rect to{call.place.x + turn.box.x, call.place.y + turn.box.y, turn.box.w, turn.box.h};
  if (!clipOneToOne(from, to, turn.box.w, turn.box.h, clip)) return;
  const auto rows = call.smooth
                        ? (call.mirrored ? &blendRows<true, true> : &blendRows<true, false>)
                        : (call.mirrored ? &blendRows<false, true> : &blendRows<false, false>);
  rows(call, turn, from.x, from.y, from.w, from.h, frame, to.x, to.y);
}

}  // namespace engine_sdl
