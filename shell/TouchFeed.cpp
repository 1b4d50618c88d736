/*
 * Keeps touches in order of arrival and hands them out from the front, one for each call of
 * release. push rounds, merges or appends, then calls dropOldest until the queue fits or holds
 * nothing that may go.
 */
#include "TouchFeed.h"

#include "Recorder.h"

namespace shell {

void TouchFeed::push(int id, engine::TouchPhase phase, engine::Vec2 design) {
  engine::Vec2 p(scriptPrecision(design.x), scriptPrecision(design.y));
  if (phase == engine::TouchPhase::Moved && !m_queue.empty()) {
    // Only the very last entry is merged into, so a move never jumps ahead of a press, a release
    // or another id's touch.
    Touch& last = m_queue.back();
    if (last.id == id && last.phase == engine::TouchPhase::Moved) {
      last.design = p;
      return;
    }
  }
  m_queue.push_back({id, phase, p});
  while (m_queue.size() > kMaxPending && dropOldest()) {
  }
}

bool TouchFeed::dropOldest() {
  using Phase = engine::TouchPhase;
  for (std::size_t i = 0; i < m_queue.size(); ++i) {
    const Touch& t = m_queue[i];
    if (t.phase == Phase::Moved) {
      m_queue.erase(m_queue.begin() + std::ptrdiff_t(i));
      return true;
    }
    if (t.phase != Phase::Began) continue;
    // A press goes only with its release and the moves between.
    for (std::size_t j = i + 1; j < m_queue.size(); ++j) {
      if (m_queue[j].id != t.id || m_queue[j].phase == Phase::Moved) continue;
      if (m_queue[j].phase == Phase::Began) break;
      const int id = t.id;
      std::deque<Touch> rest;
      // Ids can interleave: from Began 1, Began 2, Ended 1 both entries of id 1 go and Began 2
      // stays.
      for (std::size_t k = 0; k < m_queue.size(); ++k)
        if (k < i || k > j || m_queue[k].id != id) rest.push_back(m_queue[k]);
      m_queue = std::move(rest);
      return true;
    }
  }
  return false;
}

std::optional<TouchFeed::Touch> TouchFeed::release() {
  if (m_queue.empty()) return std::nullopt;
  Touch t = m_queue.front();
  m_queue.pop_front();
  return t;
}

}  // namespace shell
