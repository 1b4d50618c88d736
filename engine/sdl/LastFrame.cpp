#include "LastFrame.h"

namespace engine_sdl {

namespace {

bool sameQuad(const DrawnQuad& drawn, const engine::QuadCommand& quad, std::uint64_t upload) {
  const engine::QuadCommand& was = drawn.quad;
  return drawn.upload == upload && was.texture == quad.texture && was.source == quad.source &&
         was.color == quad.color && was.corners[0] == quad.corners[0] &&
         was.corners[1] == quad.corners[1] && was.corners[2] == quad.corners[2] &&
         was.corners[3] == quad.corners[3];
}

}  // namespace

void LastFrame::begin(const FrameShape& shape, bool repeatable) {
  m_shape = shape;
  m_current.clear();
  m_touched = false;
  m_matched = 0;
  m_under = 0;
  m_holding = repeatable && m_lastValid && shape == m_lastShape;
}

bool LastFrame::holds(const engine::QuadCommand& quad, std::uint64_t upload) {
  if (!m_holding || m_matched >= m_last.size() || !sameQuad(m_last[m_matched], quad, upload))
    return false;
  ++m_matched;
  return true;
}

const DrawnQuad* LastFrame::stopHolding(std::size_t& count) {
  count = m_holding ? m_matched : 0;
  m_holding = false;
  return m_last.data();
}

bool LastFrame::repeated() const { return m_holding && m_lastValid && m_matched == m_last.size(); }

std::size_t LastFrame::record(const engine::QuadCommand& quad, std::uint64_t upload) {
  m_current.push_back(DrawnQuad{quad, upload, false});
  return m_current.size() - 1;
}

void LastFrame::end() {
  if (repeated()) {
    m_holding = false;
    return;  // the last frame stands, shown once more
  }
  m_holding = false;
  m_last.swap(m_current);
  m_current.clear();
  m_lastShape = m_shape;
  m_lastUnder = m_under;
  m_lastValid = !m_touched;
}

void LastFrame::forget() {
  m_lastValid = false;
  m_touched = true;  // a frame under way when told is not remembered either
}

}  // namespace engine_sdl
