#include "SdlBlit.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_sdl {

bool layoutOf(Uint32 sdlFormat, PixelLayout& layout) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
      layout = PixelLayout::Argb;
      return true;
    case SDL_PIXELFORMAT_ABGR8888:
      layout = PixelLayout::Abgr;
      return true;
    case SDL_PIXELFORMAT_RGB888:
      layout = PixelLayout::Xrgb;
      return true;
    default:
      return false;
  }
}

bool copyRectOf(const engine::QuadCommand& quad, int texW, int texH, const float (&uv)[4],
                int frameW, int frameH, CopyRect& rect) {
  // An upright rectangle, the way round it is drawn: the two triangles SDL
  // is handed make one rectangle it copies.
  const engine::Vec2* c = quad.corners;
  if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x ||
      c[1].x <= c[0].x || c[3].y <= c[0].y)
    return false;
  rect = CopyRect{};
  // Texture coordinates outside the upload: SDL draws nothing.
  for (float t : uv)
    if (!(t >= 0.0f && t <= 1.0f)) {
      rect.nothing = true;
      return true;
    }
  SDL_Rect& src = rect.src;
  src = SDL_Rect{int(uv[0] * float(texW)), int(uv[1] * float(texH)), 0, 0};
  src.w = int(uv[2] * float(texW) - float(src.x));
  src.h = int(uv[3] * float(texH) - float(src.y));
  if (src.w <= 0 || src.h <= 0) return false;  // mirrored: not one rectangle copy
  const float dx = c[0].x, dy = c[0].y, dw = c[2].x - dx, dh = c[2].y - dy;
  rect.dst = SDL_Rect{int(dx), int(dy), int(dw), int(dh)};
  // SDL draws nothing of a part outside the picture, a place off the frame
  // or one under a pixel.
  const SDL_Rect whole{0, 0, texW, texH};
  rect.nothing = !SDL_IntersectRect(&src, &whole, &src) ||
                 std::min(dx + dw, float(frameW)) <= std::max(dx, 0.0f) ||
                 std::min(dy + dh, float(frameH)) <= std::max(dy, 0.0f) || rect.dst.w <= 0 ||
                 rect.dst.h <= 0;
  rect.scaled = src.w != rect.dst.w || src.h != rect.dst.h;
  return true;
}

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

bool scaledCopyUnclipped(const SDL_Rect& dst, int targetW, int targetH, const SDL_Rect& clip) {
  // Hanging off the target, SDL scales into a picture of its own first and
  // blits that; within it but past the clip, it moves the source's edges by
  // fractions. Neither is done here.
  return dst.w > 0 && dst.h > 0 && dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= targetW &&
         dst.y + dst.h <= targetH && dst.x >= clip.x && dst.y >= clip.y &&
         dst.x + dst.w <= clip.x + clip.w && dst.y + dst.h <= clip.y + clip.h;
}

namespace {

const std::uint32_t* rowOf(const SourceRows& rows, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const Uint8*>(rows.pixels) +
                                                std::ptrdiff_t(y) * rows.pitch);
}

std::uint32_t* rowOf(PixelRows& rows, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<Uint8*>(rows.pixels) +
                                          std::ptrdiff_t(y) * rows.pitch);
}

// SDL's nearest sampling of a scaled copy: the source pixel of each target
// pixel, in 16.16 fixed point from half a step in.
struct Stepping {
  int step;
  Uint32 at;
  Stepping(int from, int to) : step((from << 16) / to), at(Uint32(step / 2)) {}
  int next() {
    const int i = int(at >> 16);
    at += Uint32(step);
    return i;
  }
};

// Where a layout keeps red, blue and alpha (green is always in the second
// byte).
template <PixelLayout kLayout>
struct Channels {
  static constexpr int red = kLayout == PixelLayout::Abgr ? 0 : 16;
  static constexpr int blue = kLayout == PixelLayout::Abgr ? 16 : 0;
  static constexpr bool alpha = kLayout != PixelLayout::Xrgb;
};

template <PixelLayout kFrom, PixelLayout kTo, bool kScaled>
void blendRows(const SourceRows& from, const SDL_Rect& src, const Tint& tint, PixelRows& to,
               const SDL_Rect& dst) {
  using In = Channels<kFrom>;
  using Out = Channels<kTo>;
  const bool tinted = (tint.r & tint.g & tint.b) != 255, faded = tint.a != 255;
  // Read once: the compiler cannot tell the pixels written from them.
  const std::uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
  const int width = dst.w, height = dst.h;
  Stepping down(src.h, height);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = rowOf(from, src.y + (kScaled ? down.next() : y)) + src.x;
    std::uint32_t* out = rowOf(to, dst.y + y) + dst.x;
    Stepping across(src.w, width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t s = in[kScaled ? across.next() : x];
      std::uint32_t a = s >> 24;
      if (faded) a = a * ta / 255;
      // Clear: every channel stays (an XRGB pixel is written back without
      // its unused byte).
      if (a == 0) {
        if constexpr (!Out::alpha) out[x] &= 0x00FFFFFFu;
        continue;
      }
      std::uint32_t r = (s >> In::red) & 0xFF, g = (s >> 8) & 0xFF, b = (s >> In::blue) & 0xFF;
      if (tinted) {
        r = r * tr / 255;
        g = g * tg / 255;
        b = b * tb / 255;
      }
      std::uint32_t alphaOut = a;
      if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
        const std::uint32_t d = out[x], keep = 255 - a;
        r += keep * ((d >> Out::red) & 0xFF) / 255;
        g += keep * ((d >> 8) & 0xFF) / 255;
        b += keep * ((d >> Out::blue) & 0xFF) / 255;
        if constexpr (Out::alpha) alphaOut += keep * (d >> 24) / 255;
      }
      std::uint32_t p = r << Out::red | g << 8 | b << Out::blue;
      if constexpr (Out::alpha) p |= alphaOut << 24;
      out[x] = p;
    }
  }
}

template <PixelLayout kFrom, PixelLayout kTo>
void blendInto(const SourceRows& from, const SDL_Rect& src, const Tint& tint, PixelRows& to,
               const SDL_Rect& dst) {
  if (src.w == dst.w && src.h == dst.h)
    blendRows<kFrom, kTo, false>(from, src, tint, to, dst);
  else
    blendRows<kFrom, kTo, true>(from, src, tint, to, dst);
}

template <PixelLayout kFrom>
void blendFrom(const SourceRows& from, const SDL_Rect& src, const Tint& tint, PixelRows& to,
               PixelLayout toLayout, const SDL_Rect& dst) {
  switch (toLayout) {
    case PixelLayout::Argb:
      return blendInto<kFrom, PixelLayout::Argb>(from, src, tint, to, dst);
    case PixelLayout::Abgr:
      return blendInto<kFrom, PixelLayout::Abgr>(from, src, tint, to, dst);
    case PixelLayout::Xrgb:
      return blendInto<kFrom, PixelLayout::Xrgb>(from, src, tint, to, dst);
  }
}

}  // namespace

void copyDroppingAlpha(const SourceRows& from, const SDL_Rect& src, PixelRows& to,
                       const SDL_Rect& dst) {
  const bool scaled = src.w != dst.w || src.h != dst.h;
  // Read once: the compiler cannot tell the pixels written from them, and
  // would read them again after every pixel rather than copy whole runs.
  const int width = dst.w, height = dst.h;
  Stepping down(src.h, height);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = rowOf(from, src.y + (scaled ? down.next() : y)) + src.x;
    std::uint32_t* out = rowOf(to, dst.y + y) + dst.x;
    if (!scaled) {
      for (int x = 0; x < width; ++x) out[x] = in[x] & 0x00FFFFFFu;
      continue;
    }
    Stepping across(src.w, width);
    for (int x = 0; x < width; ++x) out[x] = in[across.next()] & 0x00FFFFFFu;
  }
}

bool blendsLikeSdlMmx() {
#if defined(__x86_64__) || defined(__i386__)
  return SDL_HasMMX();
#else
  return false;
#endif
}

namespace {

#if defined(__SSE2__)
// blendLikeSdlMmx for four pixels at once, in the blitter's 16-bit lanes.
inline __m128i blendFourLikeSdlMmx(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_srli_epi32(s, 24);
  // Each pixel's alpha in its four lanes; the spare byte's lane takes 255
  // for the picture's side, 255 - alpha for the target's.
  const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  const __m128i spare = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  const auto half = [&](__m128i sh, __m128i dh, __m128i a) {
    const __m128i bySource = _mm_or_si128(a, spare);
    const __m128i byTarget = _mm_xor_si128(a, full);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sh, bySource), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(dh, byTarget), 8));
  };
  const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                           _mm_unpacklo_epi32(pairs, pairs));
  const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                            _mm_unpackhi_epi32(pairs, pairs));
  const __m128i mixed = _mm_packus_epi16(low, high);
  // Clear pixels keep the target, opaque ones are the picture's.
  const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
  const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
  return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), mixed), kept);
}
#endif

void blendRowLikeSdlMmx(const std::uint32_t* in, std::uint32_t* out, int width) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
  for (; x + 4 <= width; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i a = _mm_and_si128(s, alphas);
    // Four clear pixels change nothing; four opaque ones are copied.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
    auto* at = reinterpret_cast<__m128i*>(out + x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    _mm_storeu_si128(at, blendFourLikeSdlMmx(s, _mm_loadu_si128(at)));
  }
#endif
  for (; x < width; ++x) out[x] = blendLikeSdlMmx(in[x], out[x]);
}

}  // namespace

void blendLikeSdlMmxRows(const SourceRows& from, const SDL_Rect& src, PixelRows& to,
                         const SDL_Rect& dst) {
  const int width = src.w, height = src.h;
  for (int y = 0; y < height; ++y)
    blendRowLikeSdlMmx(rowOf(from, src.y + y) + src.x, rowOf(to, dst.y + y) + dst.x, width);
}

void blendLikeSdl(const SourceRows& from, const SDL_Rect& src, PixelLayout fromLayout,
                  const Tint& tint, PixelRows& to, PixelLayout toLayout, const SDL_Rect& dst) {
  if (fromLayout == PixelLayout::Abgr)
    blendFrom<PixelLayout::Abgr>(from, src, tint, to, toLayout, dst);
  else
    blendFrom<PixelLayout::Argb>(from, src, tint, to, toLayout, dst);
}

bool stretchesLikeSdlSse() {
#if defined(__x86_64__)
  return SDL_HasSSE2();
#else
  return false;
#endif
}

void LinearStretch::tapsOf(int from, int to, std::vector<Tap>& taps) {
  // SDL's stepping, in 16.16 fixed point: the first target pixel's centre
  // in source pixels, rounded as SDL rounds it, less half a pixel.
  const int step = int((Uint32(from) << 16) / Uint32(to));
  const int start = int((std::int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  taps.resize(std::size_t(to));
  int left = 0, right = 0;
  for (int i = 0, at = start; i < to; ++i, at += step) {
    if (at < 0)
      ++left;
    else if (int(Uint32(at) >> 16) > from - 2)
      ++right;
  }
  // Target pixels before the first source centre take the first pixel (or
  // row), those past the last centre but one the last, whole.
  for (int i = 0, at = start; i < to; ++i, at += step) {
    if (i < left)
      taps[std::size_t(i)] = Tap{0, 0, 0};
    else if (i >= to - right)
      taps[std::size_t(i)] = Tap{from - 1, from - 1, 128};
    else
      taps[std::size_t(i)] =
          Tap{int(Uint32(at) >> 16), int(Uint32(at) >> 16) + 1, int(Uint32(at >> 9) & 127)};
  }
}

void LinearStretch::begin(const SourceRows& from, const SDL_Rect& src, int w, int h) {
  m_from = from;
  m_src = src;
  tapsOf(src.w, w, m_across);
  tapsOf(src.h, h, m_down);
  m_row.resize(std::size_t(w));
}

namespace {

#if defined(__SSE2__)
// One stretched pixel as SDL's SSE2 code works it out, in 16-bit lanes: the
// rows mixed, then the pixels by a multiply-add, shifted down 14 bits.
inline std::uint32_t mixLikeSdlSse(std::uint32_t topLeft, std::uint32_t topRight,
                                   std::uint32_t bottomLeft, std::uint32_t bottomRight,
                                   __m128i byTop, __m128i byBottom, int across) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(topLeft)), _mm_cvtsi32_si128(int(topRight)));
  const __m128i bottom =
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(bottomLeft)), _mm_cvtsi32_si128(int(bottomRight)));
  const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), byTop),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), byBottom));
  // Each channel's left and right mix side by side, for the multiply-add.
  const __m128i pairs = _mm_unpackhi_epi16(_mm_unpacklo_epi64(rows, rows), rows);
  const auto right = std::int16_t(across), left = std::int16_t(128 - across);
  const __m128i weights = _mm_set_epi16(right, left, right, left, right, left, right, left);
  const __m128i mixed = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
  const __m128i narrow = _mm_packs_epi32(mixed, mixed);
  return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(narrow, narrow)));
}
#else
inline std::uint32_t mixLikeSdlSse(std::uint32_t topLeft, std::uint32_t topRight,
                                   std::uint32_t bottomLeft, std::uint32_t bottomRight,
                                   std::uint32_t byTop, std::uint32_t byBottom, int across) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
    const std::uint32_t left = channel(topLeft) * byTop + channel(bottomLeft) * byBottom;
    const std::uint32_t right = channel(topRight) * byTop + channel(bottomRight) * byBottom;
    const std::uint32_t v =
        (left * std::uint32_t(128 - across) + right * std::uint32_t(across)) >> 14;
    out |= std::min<std::uint32_t>(v, 255) << shift;
  }
  return out;
}
#endif

}  // namespace

const std::uint32_t* LinearStretch::row(int y) {
  const Tap& down = m_down[std::size_t(y)];
  const std::uint32_t* top = rowOf(m_from, m_src.y + down.first) + m_src.x;
  const std::uint32_t* bottom = rowOf(m_from, m_src.y + down.second) + m_src.x;
#if defined(__SSE2__)
  const __m128i byTop = _mm_set1_epi16(std::int16_t(128 - down.weight));
  const __m128i byBottom = _mm_set1_epi16(std::int16_t(down.weight));
#else
  const auto byTop = std::uint32_t(128 - down.weight), byBottom = std::uint32_t(down.weight);
#endif
  std::uint32_t* out = m_row.data();
  const std::size_t width = m_row.size();
  for (std::size_t x = 0; x < width; ++x) {
    const Tap& t = m_across[x];
    out[x] = mixLikeSdlSse(top[t.first], top[t.second], bottom[t.first], bottom[t.second], byTop,
                           byBottom, t.weight);
  }
  return out;
}

void stretchLinearOnto(LinearStretch& stretch, const SourceRows& from, const SDL_Rect& src,
                       Landing how, const Tint& tint, PixelRows& to, const SDL_Rect& dst) {
  stretch.begin(from, src, dst.w, dst.h);
  const SDL_Rect whole{0, 0, dst.w, 1};
  for (int y = 0; y < dst.h; ++y) {
    const SourceRows line{stretch.row(y), dst.w * 4, dst.w, 1};
    const SDL_Rect at{dst.x, dst.y + y, dst.w, 1};
    switch (how) {
      case Landing::Copy:
        copyDroppingAlpha(line, whole, to, at);
        break;
      case Landing::Blend:
        blendLikeSdlMmxRows(line, whole, to, at);
        break;
      case Landing::BlendTinted:
        blendLikeSdl(line, whole, PixelLayout::Argb, tint, to, PixelLayout::Xrgb, at);
        break;
    }
  }
}

}  // namespace engine_sdl
