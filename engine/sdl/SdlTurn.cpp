#include "SdlTurn.h"

#include "SdlBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_sdl {

namespace {

using Pixel = std::uint32_t;

// Sample positions are kept in 16.16 fixed point along a row.
constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;

// How upload coordinates (pixel centres at i + 0.5) move with frame pixels.
struct Mapping {
  double x0 = 0, y0 = 0;        // at the frame's pixel centre (0.5, 0.5)
  double dxCol = 0, dyCol = 0;  // one pixel to the right
  double dxRow = 0, dyRow = 0;  // one pixel down
};

bool mappingOf(const TurnedPicture& p, Mapping& m) {
  const engine::Vec2 e = p.topRight - p.topLeft, f = p.bottomLeft - p.topLeft;
  const double det = double(e.x) * f.y - double(e.y) * f.x;
  if (std::abs(det) < 1e-6 || p.sourceW <= 0 || p.sourceH <= 0) return false;
  // Inverse of the corners' map: (u, v) in [0, 1] across the drawn part.
  const double duCol = f.y / det, duRow = -f.x / det;
  const double dvCol = -e.y / det, dvRow = e.x / det;
  const double ox = 0.5 - p.topLeft.x, oy = 0.5 - p.topLeft.y;
  const double u0 = ox * duCol + oy * duRow, v0 = ox * dvCol + oy * dvRow;
  m.x0 = p.sourceX + u0 * p.sourceW;
  m.y0 = p.sourceY + v0 * p.sourceH;
  m.dxCol = duCol * p.sourceW;
  m.dyCol = dvCol * p.sourceH;
  m.dxRow = duRow * p.sourceW;
  m.dyRow = dvRow * p.sourceH;
  return true;
}

// Columns of a row where start + step * i lies strictly between lo and hi,
// narrowed into [first, last]; first > last when there are none.
void narrowTo(double start, double step, double lo, double hi, int& first, int& last) {
  if (std::abs(step) < 1e-12) {
    if (start <= lo || start >= hi) last = first - 1;
    return;
  }
  double a = (lo - start) / step, b = (hi - start) / step;
  if (a > b) std::swap(a, b);
  first = std::max(first, int(std::floor(a)) + 1);
  last = std::min(last, int(std::ceil(b)) - 1);
}

#if !defined(__SSE2__)
// A and B mixed, `weight` (0-255) parts of 256 of B: two channels at a time.
inline Pixel mix(Pixel a, Pixel b, Pixel weight) {
  const Pixel keep = 256 - weight;
  const Pixel rb = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const Pixel ag =
      (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}
#endif

// Floor and ceiling of a / b for b > 0, in whole numbers.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

struct Source {
  const Pixel* pixels;
  int width;
  int left, top, right, bottom;  // the drawn part, in whole upload pixels

  // A pixel of the drawn part; beyond it, the nearest edge pixel's colour,
  // clear, so the picture's edge fades out instead of darkening.
  Pixel at(int x, int y) const {
    const bool inside = x >= left && x < right && y >= top && y < bottom;
    const Pixel p = pixels[std::size_t(std::clamp(y, top, bottom - 1)) * width +
                           std::clamp(x, left, right - 1)];
    return inside ? p : p & 0x00ffffffu;
  }
};

// The picture's colour at a sample position (16.16 upload pixels, from the
// first pixel's centre), mixed from the four pixels around it; `kInside`
// when all four are known to lie in the drawn part.
template <bool kInside>
[[gnu::always_inline]] inline Pixel sample(const Source& source, std::int32_t fx, std::int32_t fy) {
  const int ix = fx >> kFractionBits, iy = fy >> kFractionBits;
  const Pixel wx = Pixel(fx >> (kFractionBits - 8)) & 0xffu;
  const Pixel wy = Pixel(fy >> (kFractionBits - 8)) & 0xffu;
  Pixel p00, p01, p10, p11;
  if (kInside ||
      (ix >= source.left && ix + 1 < source.right && iy >= source.top && iy + 1 < source.bottom)) {
    const Pixel* texel = source.pixels + std::size_t(iy) * source.width + ix;
    p00 = texel[0];
    p01 = texel[1];
    p10 = texel[source.width];
    p11 = texel[source.width + 1];
  } else {
    p00 = source.at(ix, iy);
    p01 = source.at(ix + 1, iy);
    p10 = source.at(ix, iy + 1);
    p11 = source.at(ix + 1, iy + 1);
  }
  // Much of a large picture is clear or flat colour: no mixing there.
  if (((p00 | p01 | p10 | p11) >> 24) == 0) return 0;
  if (p00 == p01 && p00 == p10 && p00 == p11) return p00;
#if defined(__SSE2__)
  // The same arithmetic in 16-bit lanes, both rows at once: each sum stays
  // under 65536.
  const __m128i zero = _mm_setzero_si128();
  const __m128i left = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p10))), zero);
  const __m128i right = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p01)), _mm_cvtsi32_si128(int(p11))), zero);
  const __m128i rows =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(std::int16_t(256 - wx))),
                                   _mm_mullo_epi16(right, _mm_set1_epi16(std::int16_t(wx)))),
                     8);
  const __m128i lower = _mm_srli_si128(rows, 8);
  const __m128i mixed =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, _mm_set1_epi16(std::int16_t(256 - wy))),
                                   _mm_mullo_epi16(lower, _mm_set1_epi16(std::int16_t(wy)))),
                     8);
  return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
#else
  return mix(mix(p00, p01, wx), mix(p10, p11, wx), wy);
#endif
}

}  // namespace

SDL_Rect turnedBounds(const TurnedPicture& p, int frameW, int frameH) {
  const engine::Vec2 bottomRight = p.topRight + p.bottomLeft - p.topLeft;
  float minX = p.topLeft.x, maxX = minX, minY = p.topLeft.y, maxY = minY;
  for (const engine::Vec2& c : {p.topRight, p.bottomLeft, bottomRight}) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // One pixel more all round for the fading edge.
  const int left = std::max(0, int(std::floor(minX)) - 1);
  const int top = std::max(0, int(std::floor(minY)) - 1);
  const int right = std::min(frameW, int(std::ceil(maxX)) + 1);
  const int bottom = std::min(frameH, int(std::ceil(maxY)) + 1);
  if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left, bottom - top};
}

namespace {

// Columns `from` to `to` of a row, written or blended, the sample position
// stepped along from `fx`, `fy`.
template <bool kBlend, bool kInside>
void spanInto(const Source& source, Pixel* line, int from, int to, std::int32_t& fx,
              std::int32_t& fy, std::int32_t stepX, std::int32_t stepY) {
  for (int col = from; col <= to; ++col, fx += stepX, fy += stepY) {
    if constexpr (kBlend)
      line[col] = blendLikeSdlMmx(sample<kInside>(source, fx, fy), line[col]);
    else
      line[col] = sample<kInside>(source, fx, fy);
  }
}

// The turned picture's pixels over `bounds`, each written into `out` (the
// picture alone, clear where it does not reach) or blended onto it.
template <bool kBlend>
void turnInto(const TurnedPicture& p, SDL_Rect bounds, Pixel* out, int pitch) {
  Mapping m;
  const bool mapped = mappingOf(p, m);
  const Source source{p.pixels,
                      p.width,
                      std::clamp(int(std::lround(p.sourceX)), 0, p.width),
                      std::clamp(int(std::lround(p.sourceY)), 0, p.height),
                      std::clamp(int(std::lround(p.sourceX + p.sourceW)), 0, p.width),
                      std::clamp(int(std::lround(p.sourceY + p.sourceH)), 0, p.height)};
  const bool drawable = mapped && source.right > source.left && source.bottom > source.top;
  // Steps along a row, in fixed point.
  const auto stepX = std::int32_t(std::lround(m.dxCol * kOne));
  const auto stepY = std::int32_t(std::lround(m.dyCol * kOne));
  for (int row = 0; row < bounds.h; ++row) {
    Pixel* line = reinterpret_cast<Pixel*>(reinterpret_cast<std::uint8_t*>(out) +
                                           std::ptrdiff_t(row) * pitch);
    // Upload coordinates of this row's first pixel centre; sampling is
    // between the pixel centres around them, so half a pixel less.
    const int y = bounds.y + row, x = bounds.x;
    const double sx = m.x0 + m.dxCol * x + m.dxRow * y - 0.5;
    const double sy = m.y0 + m.dyCol * x + m.dyRow * y - 0.5;
    int first = 0, last = bounds.w - 1;
    if (drawable) {
      // Where any of the four samples falls inside the drawn part.
      narrowTo(sx, m.dxCol, source.left - 1, source.right, first, last);
      narrowTo(sy, m.dyCol, source.top - 1, source.bottom, first, last);
    } else {
      last = first - 1;
    }
    // Clear pixels blend to nothing.
    if (last < first) {
      if constexpr (!kBlend) std::memset(line, 0, std::size_t(bounds.w) * sizeof(Pixel));
      continue;
    }
    if constexpr (!kBlend) {
      std::memset(line, 0, std::size_t(first) * sizeof(Pixel));
      std::memset(line + last + 1, 0, std::size_t(bounds.w - 1 - last) * sizeof(Pixel));
    }
    auto fx = std::int32_t(std::lround((sx + m.dxCol * first) * kOne));
    auto fy = std::int32_t(std::lround((sy + m.dyCol * first) * kOne));
    // Where all four samples lie inside the drawn part (most of the row),
    // the edge's checks are left out.
    int inFirst = first, inLast = last;
    narrowToSpan(fx - std::int64_t(first) * stepX, stepX,
                 std::int64_t(source.left) << kFractionBits,
                 std::int64_t(source.right - 1) << kFractionBits, inFirst, inLast);
    narrowToSpan(fy - std::int64_t(first) * stepY, stepY, std::int64_t(source.top) << kFractionBits,
                 std::int64_t(source.bottom - 1) << kFractionBits, inFirst, inLast);
    if (inLast < inFirst) {
      inFirst = last + 1;
      inLast = last;
    }
    spanInto<kBlend, false>(source, line, first, inFirst - 1, fx, fy, stepX, stepY);
    spanInto<kBlend, true>(source, line, inFirst, inLast, fx, fy, stepX, stepY);
    spanInto<kBlend, false>(source, line, inLast + 1, last, fx, fy, stepX, stepY);
  }
}

}  // namespace

void drawTurned(const TurnedPicture& p, SDL_Rect bounds, Pixel* out, int pitch) {
  turnInto<false>(p, bounds, out, pitch);
}

void blendTurned(const TurnedPicture& p, SDL_Rect bounds, Pixel* frame, int pitch) {
  turnInto<true>(p, bounds, frame, pitch);
}

void narrowToSpan(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi,
                  int& first, int& last) {
  if (step == 0) {
    if (start < lo || start >= hi) last = first - 1;
    return;
  }
  std::int64_t from = 0, to = 0;
  if (step > 0) {
    from = ceilDiv(lo - start, step);
    to = floorDiv(hi - 1 - start, step);
  } else {
    from = ceilDiv(start - (hi - 1), -step);
    to = floorDiv(start - lo, -step);
  }
  first = int(std::max<std::int64_t>(first, from));
  last = int(std::min<std::int64_t>(last, to));
}

}  // namespace engine_sdl
