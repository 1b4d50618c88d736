#pragma once

#include "SamplingAhead.h"

#include <engine/Geometry.h>
#include <engine/Renderer.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine_sdl {

// What decides a frame's pixels besides its quads: the frame's size, where
// the design area lies in it (the borders are filled round it) and the
// scale the pictures are kept at.
struct FrameShape {
  int width = 0, height = 0;
  engine::Rect viewport;
  float pictureScale = 1;
  bool operator==(const FrameShape&) const = default;
};

// A quad as a frame drew it: the upload of its picture it was drawn from
// (SdlTextureData::upload, 0 when it was not drawn) and whether the upload
// budget counted it as drawn.
struct DrawnQuad {
  engine::QuadCommand quad;
  std::uint64_t upload = 0;
  bool budgeted = false;
  // How its picture's sampling was set for it (kNearest, kLinear, both; 0:
  // not set), and whether its pixels depend on that sampling and on the
  // clip (SDL scales or turns it) rather than being a plain copy or blend.
  Sampling sampling = 0;
  bool scaledBySdl = false;
};

// The quads of the frame last presented, kept so that a frame handing over
// exactly the same ones (the same pictures, uploads, places, tints and
// opacities, in the same order, in a frame of the same shape) is known for
// a repeat before any of it is drawn. A software target still holds that
// frame's pixels, so a repeat needs neither drawing nor presenting: a
// screen where nothing moves costs next to nothing.
//
// While a frame matches the last one quad by quad, its quads are held back;
// at the first difference the renderer draws the held ones and goes on as
// usual, so a frame that differs is drawn exactly as it would have been.
//
// Past the first difference the quads may be collected instead (see
// collect): the frame is then drawn once all of it is known, only where it
// differs from the last one (see damage).
class FrameDamage;

class LastFrame {
 public:
  // A frame starts. It may turn out a repeat only when `repeatable` (the
  // target keeps its pixels between frames), the last frame was presented
  // from its quads alone and its shape was the same.
  void begin(const FrameShape& shape, bool repeatable);
  // While true, the frame has matched the last one so far and its quads
  // are being held back.
  bool holding() const { return m_holding; }
  // Holds the quad back if it is the last frame's next one drawn from the
  // same upload; false (and holding no more) otherwise.
  bool holds(const engine::QuadCommand& quad, std::uint64_t upload);
  // Stops holding: the quads held back so far, to be drawn after all.
  const DrawnQuad* stopHolding(std::size_t& count);
  // How many quads of this frame have been handed over so far.
  std::size_t handedOver() const {
    return (m_holding ? m_matched + m_collected.size() : 0) + m_current.size();
  }
  // Once the frame differs from the last one, its quads may be collected
  // (still holding) rather than drawn as they come.
  void collect(const engine::QuadCommand& quad, std::uint64_t upload);
  bool collecting() const { return m_holding && m_collecting; }
  // Whether `quad` is the last frame's quad in the place of the next one
  // handed over, and that quad (null past the last frame's end).
  bool sameInPlace(const engine::QuadCommand& quad, std::uint64_t upload) const;
  const DrawnQuad* lastInPlace() const;
  // The quads held back so far (the last frame's first ones), and those
  // collected after them, without stopping.
  const DrawnQuad* held(std::size_t& count) const {
    count = m_holding ? m_matched : 0;
    return m_last.data();
  }
  const std::vector<DrawnQuad>& collected() const { return m_collected; }
  // The frame's quads collected, in order, to be drawn; collecting stops.
  std::vector<DrawnQuad> takeCollected();
  // Adds to `damage` every frame pixel where this frame (the quads held and
  // collected) may differ from the last one: the places, old and new, of
  // the quads that came, went or changed. `now` are this frame's quads as
  // they will be drawn (their sampling known), held ones first. SDL samples
  // every scaled or turned draw of a picture the way the picture is set
  // last in the frame, so such a quad counts as changed unless its picture
  // was set one way only, the same way, in both frames. False when the
  // frame must be drawn in full instead (a picture drawn from a new upload).
  bool damage(FrameDamage& damage, const std::vector<DrawnQuad>& now) const;
  // A held quad left as the last frame drew it (its pixels are still there).
  void keep(const DrawnQuad& drawn) { m_current.push_back(drawn); }
  // The first `count` quads of this frame lie under a screen sliding in
  // over them; the last frame's (0: it had no slide).
  void markUnder(std::size_t count) { m_under = count; }
  std::size_t lastUnder() const { return m_lastUnder; }
  // Every quad matched and no more came: the frame is the last one again.
  bool repeated() const;
  // The quads of the last frame, for a repeat to count with the budget.
  const std::vector<DrawnQuad>& last() const { return m_last; }

  // A quad of this frame being drawn; its place in the frame.
  std::size_t record(const engine::QuadCommand& quad, std::uint64_t upload);
  DrawnQuad& recorded(std::size_t place) { return m_current[place]; }
  // Something was drawn into this frame besides its quads (the pause
  // overlay's dimming): it must not be taken for a repeat of it.
  void touched() { m_touched = true; }
  // The frame was presented (drawn, or a repeat): it is the last one now.
  void end();
  // The target's pixels may no longer be the last frame's (the window was
  // exposed, resized or recreated): the next frame is drawn in full.
  void forget();

 private:
  std::vector<DrawnQuad> m_last, m_current;
  std::vector<DrawnQuad> m_collected;
  bool m_collecting = false;
  FrameShape m_lastShape, m_shape;
  bool m_lastValid = false;
  bool m_holding = false;
  bool m_touched = false;
  std::size_t m_matched = 0;
  std::size_t m_under = 0, m_lastUnder = 0;
};

}  // namespace engine_sdl
