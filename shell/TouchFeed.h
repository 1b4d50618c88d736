#pragma once

#include <engine/Geometry.h>
#include <engine/Touch.h>

#include <deque>
#include <optional>

namespace shell {

// Touches waiting for a frame. One touch is handed to the engine per frame so
// a recorded session, where every touch line runs one frame, replays exactly;
// a burst of mouse moves within a frame collapses into the last one. The
// queue holds only a few frames' worth: past that, the oldest moves and the
// oldest whole taps go, so a burst of clicks never plays out seconds later on
// whatever screen is showing by then. A press already handed on always gets
// its release.
class TouchFeed {
 public:
  static constexpr std::size_t kMaxPending = 6;

  struct Touch {
    int id;
    engine::TouchPhase phase;
    engine::Vec2 design;
  };
  // Rounds the point to script precision so live and replayed touches match.
  void push(int id, engine::TouchPhase phase, engine::Vec2 design);
  std::optional<Touch> release();
  std::size_t pending() const { return m_queue.size(); }

 private:
  // Drops the oldest move or the oldest tap that is wholly queued; false if
  // there is none (every entry left is a release or a press still held).
  bool dropOldest();
  std::deque<Touch> m_queue;
};

}  // namespace shell
