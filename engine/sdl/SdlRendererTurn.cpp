// The renderer's own draws of the small turned pictures SDL's software
// renderer would turn (see SdlTurnLikeSdl.h).
#include <engine_sdl/SdlRenderer.h>

#include "SamplingAhead.h"
#include "SdlBlit.h"
#include "SdlTurnLikeSdl.h"

#include <algorithm>

namespace engine_sdl {

bool SdlRenderer::turnLikeSdlHere(SDL_Texture* sdlTexture, const engine::QuadCommand& quad,
                                  const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                                  bool mirrored) {
  // SDL copies a picture turned by whole turns, and not mirrored, as it
  // copies an upright one.
  const bool upright = !mirrored && int(degrees / 360) == degrees / 360;
  if (!upright && !turnsLikeSdl(degrees)) return false;  // a quarter turn: SDL's own road
  // Untinted, blended (an opaque picture SDL copies through masks of its
  // own), as SDL samples it when its queue is sent, onto the window or the
  // headless surface, where SDL's blend of such pictures is the one
  // blendLikeSdlMmx has.
  const engine::Color4B c = quad.color;
  SDL_Surface* into = m_frameSurface ? m_frameSurface : pixelsDrawnInto();
  SDL_BlendMode blending = SDL_BLENDMODE_NONE;
  SDL_ScaleMode sampling = SDL_ScaleModeLinear;
  Uint32 format = 0;
  int tw = 0, th = 0;
  if (!into || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255 || !m_lookingAhead ||
      SDL_GetTextureBlendMode(sdlTexture, &blending) != 0 || blending != SDL_BLENDMODE_BLEND ||
      SDL_GetTextureScaleMode(sdlTexture, &sampling) != 0 ||
      SDL_QueryTexture(sdlTexture, &format, nullptr, &tw, &th) != 0 ||
      !blendsOntoLikeSdlMmx(format, into->format->format) ||
      !m_ahead->keeps(quad.texture, m_replayAt, sampling) || !mayDrawHere())
    return false;
  // The rectangles as SDL's queue keeps them.
  const SDL_Rect whole{0, 0, tw, th};
  SDL_Rect part;
  if (!SDL_IntersectRect(&src, &whole, &part)) {
    ++m_quads;  // handed to SDL, which draws nothing of it
    return true;
  }
  const SDL_Rect place{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (place.w <= 0 || place.h <= 0) return false;
  const bool scaled = part.w != place.w || part.h != place.h;
  SDL_Rect clip{0, 0, into->w, into->h};
  if (m_clipOn && !SDL_IntersectRect(&clip, &m_clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
  if (upright) {
    // Off the frame: nothing. Scaled, SDL samples linearly only when asked
    // to, and past the clip within the frame it moves the source's edges by
    // fractions.
    const SDL_FRect frame{0, 0, float(into->w), float(into->h)};
    if (!SDL_HasIntersectionF(&dst, &frame)) {
      ++m_quads;
      return true;
    }
    const bool onFrame = place.x >= 0 && place.y >= 0 && place.x + place.w <= into->w &&
                         place.y + place.h <= into->h;
    if (scaled && (sampling != SDL_ScaleModeLinear ||
                   (onFrame && !scaledCopyUnclipped(place, into->w, into->h, clip))))
      return false;
  } else if ((scaled || part.w != tw || part.h != th) && format != SDL_PIXELFORMAT_ARGB8888) {
    // SDL turns a part of a picture, or one drawn at another size, from a
    // copy in ARGB it makes first (converting other layouts, with other
    // arithmetic): for the ARGB pictures of the window, that copy is made
    // here the same way.
    return false;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sdlTexture, nullptr, &pixels, &pitch) != 0) return false;
  SourceRows source{static_cast<const std::uint32_t*>(pixels) + part.y * (pitch / 4) + part.x,
                    pitch, place.w, place.h};
  if (scaled) {
    // Scaled with SDL's own stretch, into a picture of the upload's layout
    // kept for the next one.
    if (!m_turnScaled || m_turnScaled->w < place.w || m_turnScaled->h < place.h ||
        m_turnScaled->format->format != format) {
      const bool same = m_turnScaled && m_turnScaled->format->format == format;
      const int w = std::max(place.w, same ? m_turnScaled->w : 0);
      const int h = std::max(place.h, same ? m_turnScaled->h : 0);
      if (m_turnScaled) SDL_FreeSurface(m_turnScaled);
      m_turnScaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    }
    SDL_Surface* upload = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, format);
    SDL_Rect drawnSize{0, 0, place.w, place.h};
    const bool stretched =
        m_turnScaled && upload &&
        (sampling == SDL_ScaleModeNearest
             ? SDL_SoftStretch(upload, &part, m_turnScaled, &drawnSize)
             : SDL_SoftStretchLinear(upload, &part, m_turnScaled, &drawnSize)) == 0;
    if (upload) SDL_FreeSurface(upload);
    if (!stretched) {
      SDL_UnlockTexture(sdlTexture);
      return false;
    }
    source = SourceRows{static_cast<const std::uint32_t*>(m_turnScaled->pixels),
                        m_turnScaled->pitch, place.w, place.h};
  }
  // SDL's earlier draws land first.
  SDL_RenderFlush(m_sdl);
  m_sampledWaiting.clear();
  PixelRows frame{static_cast<std::uint32_t*>(into->pixels), into->pitch, into->w, into->h};
  if (upright) {
    // Blended one to one at the place, clipped as SDL clips a blit.
    SDL_Rect from{0, 0, place.w, place.h}, to = place;
    if (clipOneToOne(from, to, place.w, place.h, clip))
      blendLikeSdlMmxRows(source, from, frame, to);
  } else {
    const SdlTurnCall call{source,   place,
                           degrees,  SDL_FPoint{dst.w / 2.0f, dst.h / 2.0f},
                           mirrored, sampling != SDL_ScaleModeNearest};
    blendTurnLikeSdl(call, frame, clip);
  }
  SDL_UnlockTexture(sdlTexture);
  ++m_quads;
  return true;
}

}  // namespace engine_sdl
