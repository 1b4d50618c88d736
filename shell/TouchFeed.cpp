#include "TouchFeed.h"

#include "Recorder.h"

namespace shell {

void TouchFeed::push(int id, engine::TouchPhase phase, engine::Vec2 design) {
  engine::Vec2 p(scriptPrecision(design.x), scriptPrecision(design.y));
  if (phase == engine::TouchPhase::Moved && !m_queue.empty()) {
    Touch& last = m_queue.back();
    if (last.id == id && last.phase == engine::TouchPhase::Moved) {
      last.design = p;
      return;
    }
  }
  m_queue.push_back({id, phase, p});
}

std::optional<TouchFeed::Touch> TouchFeed::release() {
  if (m_queue.empty()) return std::nullopt;
  Touch t = m_queue.front();
  m_queue.pop_front();
  return t;
}

}  // namespace shell
