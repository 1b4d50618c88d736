#include "TintedText.h"

#include "SdlBlit.h"

#include <cstdint>

namespace engine_sdl {

bool blendTintedText(SDL_Surface* target, const engine::QuadCommand& quad, const Uint8* pixels,
                     int textureWide, int textureHigh, const float (&uv)[4]) {
  const engine::Color4B tint = quad.color;
  // Untinted and opaque, SDL takes its fast blend, whose rounding differs.
  if (!target || !pixels || (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255))
    return false;
  if (tint.a == 0 || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4) return false;
  PixelLayout layout;
  if (!layoutOf(target->format->format, layout)) return false;
  CopyRect rect;
  // SDL scales a copy with the sampling it reads when its queue is sent.
  if (!copyRectOf(quad, textureWide, textureHigh, uv, target->w, target->h, rect) || rect.nothing ||
      rect.scaled)
    return false;
  SDL_Rect clip;
  SDL_GetClipRect(target, &clip);
  if (!clipOneToOne(rect.src, rect.dst, textureWide, textureHigh, clip)) return false;
  // The text's own RGBA rows.
  const SourceRows from{reinterpret_cast<const std::uint32_t*>(pixels), textureWide * 4,
                        textureWide, textureHigh};
  PixelRows to{static_cast<std::uint32_t*>(target->pixels), target->pitch, target->w, target->h};
  blendLikeSdl(from, rect.src, PixelLayout::Abgr, Tint{tint.r, tint.g, tint.b, tint.a}, to, layout,
               rect.dst);
  return true;
}

}  // namespace engine_sdl
