#pragma once

#include "SdlBlit.h"

#include <SDL.h>

#include <cstdint>

namespace engine_sdl {

// A small picture turned and blended onto the frame with the very pixels
// SDL's software renderer gives it, without the three pictures SDL makes on
// every such draw (a copy at the drawn size, the turned copy, and the blend
// of that one onto the frame): the turn's sampling and the blend are done
// in one pass, straight into the frame's pixels.
//
// SDL turns a picture by stepping 16.16 fixed-point source positions along
// each row of the turned copy's box, mixing the four pixels around each
// position byte by byte (or taking the nearest one), and leaves clear every
// pixel whose four neighbours are not all inside the picture; the copy is
// then blended, one to one, onto the frame.

// What SDL is asked to draw, as its queue holds it.
struct SdlTurnCall {
  // The picture SDL turns: at the drawn size already (the upload itself, a
  // part of it, or the copy SDL would scale it into). 32-bit pixels with
  // alpha in the top byte, rows `pitch` bytes apart.
  SourceRows source;
  // The place, as SDL truncates it to whole pixels (its size the source's).
  SDL_Rect place{};
  double degrees = 0;
  // The point turned about, from the place's top-left.
  SDL_FPoint centre{};
  bool mirrored = false;  // flipped left to right before the turn
  bool smooth = true;     // mixed from four pixels, or the nearest one
};

// The turned copy's box SDL makes, relative to the place's top-left, and
// its 16.16 steps along a row (cosine, and the sine turned the other way).
struct SdlTurnBox {
  SDL_Rect box{};
  int stepX = 0, stepY = 0;
};
SdlTurnBox turnBoxLikeSdl(int w, int h, double degrees, SDL_FPoint centre);

// False when SDL takes another road for this turn (a quarter turn, which it
// copies without sampling), for SDL to draw it.
bool turnsLikeSdl(double degrees);

// True when SDL blends pictures of `pictureFormat` onto pixels of
// `targetFormat` one to one, untinted, with the arithmetic of
// blendLikeSdlMmx: on x86 processors, alpha in the picture's top byte and
// the colours in the same bytes in both.
bool blendsOntoLikeSdlMmx(Uint32 pictureFormat, Uint32 targetFormat);

// Blends the turned picture onto `frame` within `clip` (frame pixels) the
// way SDL's untinted one-to-one blend of its turned copy does on x86
// processors (see blendsLikeSdlMmx): the frame's pixels 32-bit with the
// same three colour bytes as the source's.
void blendTurnLikeSdl(const SdlTurnCall& call, PixelRows& frame, const SDL_Rect& clip);

}  // namespace engine_sdl
