#pragma once

#include <engine/Renderer.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine_sdl {

// Every frame pixel a quad may touch however SDL rounds, turns or smooths
// it (a few pixels more all round), in whole pixels; not clipped to the
// frame.
SDL_Rect footprintOf(const engine::QuadCommand& quad);

// The part of a frame drawn again when most of it is as the last frame left
// it: a few rectangles that never overlap (a pixel drawn twice over would be
// blended twice). Rectangles that meet, or lie so close that drawing the gap
// between them costs less than keeping them apart, become one.
class FrameDamage {
 public:
  // `frame`: what the rectangles are kept within.
  explicit FrameDamage(SDL_Rect frame) : m_frame(frame) {}

  // Adds a rectangle (clipped to the frame; an empty one adds nothing).
  // True when the damage grew.
  bool add(SDL_Rect rect);
  // The rectangle `rect` meets, if any (the first: they do not overlap).
  const SDL_Rect* meeting(const SDL_Rect& rect) const;
  // True when one rectangle of the damage holds all of `rect` (clipped to
  // the frame).
  bool holds(SDL_Rect rect) const;

  const std::vector<SDL_Rect>& rects() const { return m_rects; }
  bool empty() const { return m_rects.empty(); }
  // Pixels in all.
  std::int64_t area() const;
  std::int64_t frameArea() const { return std::int64_t(m_frame.w) * m_frame.h; }

 private:
  SDL_Rect m_frame;
  std::vector<SDL_Rect> m_rects;
};

}  // namespace engine_sdl
