#pragma once

#include <engine/Geometry.h>
#include <engine/Touch.h>

#include <deque>
#include <optional>

namespace shell {

// Touches waiting for a frame. One touch is handed to the engine per frame so
// a recorded session, where every touch line runs one frame, replays exactly;
// a burst of mouse moves within a frame collapses into the last one.
class TouchFeed {
 public:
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
  std::deque<Touch> m_queue;
};

}  // namespace shell
