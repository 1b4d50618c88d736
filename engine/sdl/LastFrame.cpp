#include "LastFrame.h"

#include "FrameDamage.h"

#include <algorithm>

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
  m_collected.clear();
  m_collecting = false;
  m_holding = repeatable && m_lastValid && shape == m_lastShape;
}

bool LastFrame::holds(const engine::QuadCommand& quad, std::uint64_t upload) {
  if (!m_holding || m_collecting || m_matched >= m_last.size() ||
      !sameQuad(m_last[m_matched], quad, upload))
    return false;
  ++m_matched;
  return true;
}

const DrawnQuad* LastFrame::stopHolding(std::size_t& count) {
  count = m_holding ? m_matched : 0;
  m_holding = false;
  return m_last.data();
}

void LastFrame::collect(const engine::QuadCommand& quad, std::uint64_t upload) {
  m_collecting = true;
  m_collected.push_back(DrawnQuad{quad, upload, false});
}

bool LastFrame::sameInPlace(const engine::QuadCommand& quad, std::uint64_t upload) const {
  const DrawnQuad* was = lastInPlace();
  return was && sameQuad(*was, quad, upload);
}

const DrawnQuad* LastFrame::lastInPlace() const {
  const std::size_t place = m_matched + m_collected.size();
  return place < m_last.size() ? &m_last[place] : nullptr;
}

std::vector<DrawnQuad> LastFrame::takeCollected() {
  m_collecting = false;
  std::vector<DrawnQuad> taken;
  taken.swap(m_collected);
  return taken;
}

namespace {

// How each picture's sampling was set over a frame.
struct Samplings {
  std::vector<std::pair<const engine::Texture*, std::uint8_t>> set;
  explicit Samplings(const std::vector<DrawnQuad>& frame) {
    for (const DrawnQuad& d : frame) {
      if (!d.sampling) continue;
      auto it = std::find_if(set.begin(), set.end(),
                             [&](const auto& s) { return s.first == d.quad.texture; });
      if (it == set.end())
        set.emplace_back(d.quad.texture, d.sampling);
      else
        it->second |= d.sampling;
    }
  }
  std::uint8_t of(const engine::Texture* t) const {
    for (const auto& s : set)
      if (s.first == t) return s.second;
    return 0;
  }
};

}  // namespace

bool LastFrame::damage(FrameDamage& damage, const std::vector<DrawnQuad>& now) const {
  const Samplings before(m_last), after(now);
  // A quad SDL scales or turns looks the same only if its picture was
  // sampled one way, the same, in both frames.
  const auto steady = [&](const DrawnQuad& d) {
    if (!d.scaledBySdl || !d.sampling) return true;
    const std::uint8_t was = before.of(d.quad.texture), is = after.of(d.quad.texture);
    return was == is && (was == kNearest || was == kLinear);
  };
  for (std::size_t i = 0; i < m_matched && i < now.size(); ++i)
    if (!steady(m_last[i]) || !steady(now[i])) damage.add(footprintOf(now[i].quad));
  // The held quads are the last frame's own; past them, a common tail is
  // left out, and what lies between is compared place by place (a quad
  // that came or went moves none of those after it out of their places).
  const auto same = [&](const DrawnQuad& was, const DrawnQuad& is) {
    return sameQuad(was, is.quad, is.upload) && steady(was) && steady(is);
  };
  std::size_t lastEnd = m_last.size(), nowEnd = now.size();
  while (lastEnd > m_matched && nowEnd > m_matched && same(m_last[lastEnd - 1], now[nowEnd - 1])) {
    --lastEnd;
    --nowEnd;
  }
  for (std::size_t i = m_matched; i < lastEnd || i < nowEnd; ++i) {
    const DrawnQuad* was = i < lastEnd ? &m_last[i] : nullptr;
    const DrawnQuad* is = i < nowEnd ? &now[i] : nullptr;
    if (was && is && same(*was, *is)) continue;
    // The same picture from another upload may look otherwise anywhere.
    if (was && is && was->quad.texture == is->quad.texture && was->upload != is->upload)
      return false;
    if (was) damage.add(footprintOf(was->quad));
    if (is) damage.add(footprintOf(is->quad));
  }
  return true;
}

bool LastFrame::repeated() const {
  return m_holding && !m_collecting && m_lastValid && m_matched == m_last.size();
}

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
