#include "TintedText.h"

#include <algorithm>
#include <cstdint>

namespace engine_sdl {

namespace {

// The target layouts SDL blends tinted pictures into with its general
// blitter, and whether they keep an alpha channel.
enum class Layout { Unknown, Xrgb, Argb, Abgr };

Layout layoutOf(const SDL_Surface* target) {
  switch (target->format->format) {
    case SDL_PIXELFORMAT_RGB888:
      return Layout::Xrgb;
    case SDL_PIXELFORMAT_ARGB8888:
      return Layout::Argb;
    case SDL_PIXELFORMAT_ABGR8888:
      return Layout::Abgr;
    default:
      return Layout::Unknown;
  }
}

// Where SDL puts a quad drawn as the software renderer's rectangle copy: the
// part of the texture and the target pixels, as it rounds them. False when
// SDL would not copy it that way (or would draw nothing).
struct Placement {
  SDL_Rect source, target;
};

bool placeAsSdlDoes(const engine::QuadCommand& quad, int textureWide, int textureHigh,
                    const float (&uv)[4], const SDL_Surface* target, Placement& out) {
  // Texture coordinates outside the texture: SDL draws nothing.
  for (float t : uv)
    if (!(t >= 0.0f && t <= 1.0f)) return false;
  const engine::Vec2* c = quad.corners;
  // An upright rectangle, top-left corner first: the two triangles SDL is
  // handed make one rectangle it copies.
  const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
  if (!(c[1].x == x1 && c[1].y == y0 && c[3].x == x0 && c[3].y == y1 && x0 < x1 && y0 < y1))
    return false;
  SDL_Rect s;
  s.x = int(uv[0] * float(textureWide));
  s.y = int(uv[1] * float(textureHigh));
  s.w = int(uv[2] * float(textureWide) - float(s.x));
  s.h = int(uv[3] * float(textureHigh) - float(s.y));
  if (s.w <= 0 || s.h <= 0) return false;  // mirrored, or empty
  const SDL_Rect whole{0, 0, textureWide, textureHigh};
  if (!SDL_IntersectRect(&s, &whole, &s)) return false;
  const float dw = x1 - x0, dh = y1 - y0;
  // Off the target SDL draws nothing.
  const float tw = float(target->w), th = float(target->h);
  if (std::max(x0, 0.0f) >= std::min(x0 + dw, tw) || std::max(y0, 0.0f) >= std::min(y0 + dh, th))
    return false;
  SDL_Rect d{int(x0), int(y0), int(dw), int(dh)};
  if (d.w != s.w || d.h != s.h) return false;  // a scaled copy
  // Clipped to the target as SDL's blit clips.
  int sx = s.x, sy = s.y, w = s.w, h = s.h;
  if (d.x < 0) {
    w += d.x;
    sx -= d.x;
    d.x = 0;
  }
  if (d.x + w > target->w) w = target->w - d.x;
  if (d.y < 0) {
    h += d.y;
    sy -= d.y;
    d.y = 0;
  }
  if (d.y + h > target->h) h = target->h - d.y;
  if (w <= 0 || h <= 0) return false;
  out.source = SDL_Rect{sx, sy, w, h};
  out.target = SDL_Rect{d.x, d.y, w, h};
  return true;
}

template <Layout kLayout>
void blendRows(SDL_Surface* target, const Placement& at, const Uint8* pixels, int textureWide,
               engine::Color4B tint) {
  const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
  const bool tinted = mr != 255 || mg != 255 || mb != 255;
  const bool faded = ma != 255;
  for (int row = 0; row < at.target.h; ++row) {
    const Uint8* src =
        pixels +
        (std::size_t(at.source.y + row) * std::size_t(textureWide) + std::size_t(at.source.x)) * 4;
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                 std::size_t(at.target.y + row) *
                                                     std::size_t(target->pitch)) +
                at.target.x;
    for (int i = 0; i < at.target.w; ++i, src += 4, ++dst) {
      std::uint32_t a = src[3];
      if (faded) a = a * ma / 255;
      if (a == 0) {
        // Nothing changes, but SDL writes an XRGB pixel back without its
        // unused byte.
        if constexpr (kLayout == Layout::Xrgb) *dst &= 0x00FFFFFFu;
        continue;
      }
      std::uint32_t r = src[0], g = src[1], b = src[2];
      if (tinted) {
        r = r * mr / 255;
        g = g * mg / 255;
        b = b * mb / 255;
      }
      if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
      }
      const std::uint32_t keep = 255 - a, p = *dst;
      if constexpr (kLayout == Layout::Abgr) {
        const std::uint32_t dr = p & 0xFF, dg = (p >> 8) & 0xFF, db = (p >> 16) & 0xFF,
                            da = p >> 24;
        *dst = (r + keep * dr / 255) | ((g + keep * dg / 255) << 8) |
               ((b + keep * db / 255) << 16) | ((a + keep * da / 255) << 24);
      } else {
        const std::uint32_t dr = (p >> 16) & 0xFF, dg = (p >> 8) & 0xFF, db = p & 0xFF;
        std::uint32_t out =
            ((r + keep * dr / 255) << 16) | ((g + keep * dg / 255) << 8) | (b + keep * db / 255);
        if constexpr (kLayout == Layout::Argb) out |= (a + keep * (p >> 24) / 255) << 24;
        *dst = out;
      }
    }
  }
}

}  // namespace

bool blendTintedText(SDL_Surface* target, const engine::QuadCommand& quad, const Uint8* pixels,
                     int textureWide, int textureHigh, const float (&uv)[4]) {
  const engine::Color4B tint = quad.color;
  // Untinted and opaque, SDL takes its fast blend, whose rounding differs.
  if (!target || !pixels || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255))
    return false;
  if (tint.a == 0 || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4) return false;
  const Layout layout = layoutOf(target);
  if (layout == Layout::Unknown) return false;
  Placement at;
  if (!placeAsSdlDoes(quad, textureWide, textureHigh, uv, target, at)) return false;
  switch (layout) {
    case Layout::Xrgb:
      blendRows<Layout::Xrgb>(target, at, pixels, textureWide, tint);
      break;
    case Layout::Argb:
      blendRows<Layout::Argb>(target, at, pixels, textureWide, tint);
      break;
    case Layout::Abgr:
      blendRows<Layout::Abgr>(target, at, pixels, textureWide, tint);
      break;
    case Layout::Unknown:
      break;
  }
  return true;
}

}  // namespace engine_sdl
