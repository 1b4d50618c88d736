#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine_sdl {

// How drawing a quad sets its picture's sampling: nearest, linear, or either
// (a large picture turned may end up set to nearest, or left linear when
// the renderer turns it itself); 0 when it sets none (a clear quad, the
// placeholder standing in for a broken picture).
using Sampling = std::uint8_t;
constexpr Sampling kNearest = 1, kLinear = 2, kEither = kNearest | kLinear;

// SDL's software renderer samples a picture it scales or turns the way that
// picture is set to when its queue of draws is sent (at the present, or
// whenever something sends it sooner), not when the draw was queued; and a
// later draw of the same picture may set it otherwise. So sending SDL's
// queue early, to write a draw straight into the frame's pixels, keeps every
// waiting draw's pixels only when no later draw of its picture changes how
// it is sampled. With the rest of the frame known (its quads waiting to be
// drawn at its end), this says when that holds.
class SamplingAhead {
 public:
  void clear() { m_pictures.clear(); }
  // The frame's quad at `index` (the indices rising from one call to the
  // next) sets the sampling of `picture` (not 0).
  void add(const void* picture, std::size_t index, Sampling how);
  // True when no quad after `index` sets `picture` to anything but `now`.
  bool keeps(const void* picture, std::size_t index, SDL_ScaleMode now) const;

 private:
  struct Picture {
    const void* picture;
    std::size_t last;   // the last quad that sets it
    Sampling lastSets;  // and how: the sampling it ends the frame with
    // The last quad before that sets it otherwise (or either way).
    bool changed;
    std::size_t lastChange;
  };
  std::vector<Picture> m_pictures;  // a frame's pictures are few
};

}  // namespace engine_sdl
