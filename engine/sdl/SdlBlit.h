#pragma once

#include <engine/Renderer.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine_sdl {

// Draws done by the renderer itself instead of through SDL's software
// renderer, giving the very pixels SDL's own blit would, only faster: SDL
// copies an opaque picture onto the window one pixel at a time, masking off
// its alpha, where this copies whole rows; and it blends tinted pictures
// (level select's outlined numbers, a label's outline stamps) and pictures
// SDL draws a pixel short with its general per-pixel blitter, where this
// keeps to the one layout and skips the pixels that come out unchanged.

// 32-bit pixels, rows `pitch` bytes apart: written (PixelRows) or only read
// (SourceRows).
template <typename Pixel>
struct Rows {
  Pixel* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};
using PixelRows = Rows<std::uint32_t>;
using SourceRows = Rows<const std::uint32_t>;

// Where the channels of a 32-bit pixel sit: ARGB (the window's pictures),
// ABGR (RGBA bytes: text, the headless surface), XRGB (the window, whose
// unused top byte SDL writes as 0). False for a layout not drawn here.
enum class PixelLayout { Argb, Abgr, Xrgb };
bool layoutOf(Uint32 sdlFormat, PixelLayout& layout);

// How SDL's software renderer draws an upright rectangle quad: it makes one
// rectangle copy of the two triangles, from the part of the `texW` x `texH`
// upload the texture coordinates `uv` (left, top, right, bottom) name to the
// place the corners give, both truncated to whole pixels as SDL does.
struct CopyRect {
  SDL_Rect src{}, dst{};
  bool nothing = false;  // SDL draws nothing of it (off the frame, or under a pixel)
  bool scaled = false;   // the sizes differ: SDL samples the upload's nearest pixels
};
// False when SDL would not draw the quad as one rectangle copy (turned,
// mirrored, skewed, or coordinates outside the upload).
bool copyRectOf(const engine::QuadCommand& quad, int texW, int texH, const float (&uv)[4],
                int frameW, int frameH, CopyRect& rect);

// Clips a copy of the `src` part of a picture `fromW` x `fromH` pixels to
// `dst` (its top-left corner; the size is the source's) within `clip`, as
// SDL_BlitSurface does. False when nothing is left to copy; otherwise `src`
// and `dst` are the part copied and where it lands.
bool clipOneToOne(SDL_Rect& src, SDL_Rect& dst, int fromW, int fromH, const SDL_Rect& clip);

// True when a scaled copy from `src` to `dst` is done by SDL without
// clipping, so that its stepping runs over exactly these rectangles: `dst`
// lies within the target and its clip.
bool scaledCopyUnclipped(const SDL_Rect& dst, int targetW, int targetH, const SDL_Rect& clip);

// Copies the `src` part of 32-bit ARGB pixels onto XRGB pixels over `dst`,
// the unused byte left 0: what SDL writes when it copies an ARGB picture
// onto an XRGB window without blending. When the sizes differ it samples
// the nearest pixels as SDL's scaled copy does. Both rectangles must lie
// within their pixels.
void copyDroppingAlpha(const SourceRows& from, const SDL_Rect& src, PixelRows& to,
                       const SDL_Rect& dst);

// What a blend multiplies a picture by (255 each: nothing).
struct Tint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// Blends the `src` part of 32-bit pixels with alpha (`fromLayout` ARGB or
// ABGR) onto pixels of `toLayout` over `dst`, tinted, scaled when the sizes
// differ by sampling the nearest pixel, as SDL's general blenders do: tint,
// then opacity, then the premultiply below full alpha, each divided by 255,
// their stepping, an XRGB target's unused byte left 0. Both rectangles must
// lie within their pixels. (An untinted one-to-one blend SDL does with other
// arithmetic of its own.)
void blendLikeSdl(const SourceRows& from, const SDL_Rect& src, PixelLayout fromLayout,
                  const Tint& tint, PixelRows& to, PixelLayout toLayout, const SDL_Rect& dst);

// True when SDL blends an ARGB picture one to one, untinted, onto 32-bit
// pixels of the same layout with its MMX blitter (x86 processors), whose
// arithmetic blendLikeSdlMmx has; elsewhere its arithmetic is another's.
bool blendsLikeSdlMmx();

// What SDL's MMX blitter writes for one pixel of an ARGB picture blended onto
// (X)RGB pixels: a clear pixel leaves the target as it is, an opaque one is
// copied (its alpha byte too), others give each channel, the spare byte too
// (its alpha taken as 255 for the picture's), (s * a >> 8) + (d * (255 - a)
// >> 8).
inline std::uint32_t blendLikeSdlMmx(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t keep = 255 - a;
  const auto lane = [&](int shift, std::uint32_t by) {
    return ((((s >> shift) & 0xFFu) * by >> 8) + (((d >> shift) & 0xFFu) * keep >> 8)) << shift;
  };
  return lane(24, 255) | lane(16, a) | lane(8, a) | lane(0, a);
}

// Blends the `src` part of 32-bit ARGB pixels one to one onto XRGB pixels at
// `dst` (its top-left corner) as blendLikeSdlMmx does each pixel. Both
// rectangles must lie within their pixels.
void blendLikeSdlMmxRows(const SourceRows& from, const SDL_Rect& src, PixelRows& to,
                         const SDL_Rect& dst);

// True when SDL stretches a picture with linear sampling with its SSE2 code
// (x86-64), whose arithmetic LinearStretch has; elsewhere SDL works it out
// otherwise (other rounding).
bool stretchesLikeSdlSse();

// SDL's linear stretch of part of a 32-bit picture, made a row at a time:
// each target pixel mixes the two nearest source rows, then the two nearest
// source pixels of that mix, in 7-bit weights from SDL's fixed-point
// stepping (the outermost target pixels take the edge pixels whole), each
// channel (alpha too) as (top * (128 - down) + bottom * down) * (128 -
// across) + (the same one pixel on) * across, over 2^14. Its vectors are
// kept from one picture to the next.
class LinearStretch {
 public:
  // The `src` part of `from` (within it) stretched to `w` x `h` pixels.
  void begin(const SourceRows& from, const SDL_Rect& src, int w, int h);
  // Row `y` of the stretched picture, `w` pixels, valid until the next call.
  const std::uint32_t* row(int y);

 private:
  // A target pixel's two source pixels (or rows) and the second's weight
  // out of 128.
  struct Tap {
    int first, second, weight;
  };
  static void tapsOf(int from, int to, std::vector<Tap>& taps);
  SourceRows m_from;
  SDL_Rect m_src{};
  std::vector<Tap> m_across, m_down;
  std::vector<std::uint32_t> m_row;
};

// How SDL lands a picture (its own stretched copy of one, when scaled with
// linear sampling) one to one on the XRGB window: an opaque one copied, an
// untinted one blended with its x86 blitter, a tinted or faded one with its
// general blender.
enum class Landing { Copy, Blend, BlendTinted };

// The `src` part of an ARGB picture stretched to `dst` as LinearStretch does,
// landed on XRGB pixels as `how` says (tinted by `tint`): what SDL draws for
// a picture it scales with linear sampling within the target. `dst` must lie
// within the target's pixels.
void stretchLinearOnto(LinearStretch& stretch, const SourceRows& from, const SDL_Rect& src,
                       Landing how, const Tint& tint, PixelRows& to, const SDL_Rect& dst);

}  // namespace engine_sdl
