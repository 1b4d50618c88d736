#pragma once

#include <SDL.h>

#include <engine/Geometry.h>

#include <cstdint>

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

// Blends the picture, as drawTurned writes it, straight onto XRGB frame
// pixels over `bounds` (`frame` at the bounds' top-left, rows `pitch` bytes
// apart), as SDL's one-to-one untinted blend of drawTurned's pixels would
// where blendsLikeSdlMmx (blendLikeSdlMmx): the pixels it leaves clear are
// not touched, and no buffer is written.
void blendTurned(const TurnedPicture& picture, SDL_Rect bounds, std::uint32_t* frame, int pitch);

// Narrows [first, last] to the columns where start + step * column lies in
// [lo, hi), in whole numbers: the positions moving one way along a row, a
// span of it.
void narrowToSpan(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi,
                  int& first, int& last);

}  // namespace engine_sdl
