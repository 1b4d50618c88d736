#include "FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine_sdl {

namespace {

// Rectangles this close are drawn as one: a few rows of copying cost less
// than walking every quad over them once more.
constexpr int kNear = 16;
// More than this many, the two that cost least to join are joined.
constexpr std::size_t kMostRects = 8;

std::int64_t areaOf(const SDL_Rect& r) { return std::int64_t(r.w) * r.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool near(const SDL_Rect& a, const SDL_Rect& b) {
  const SDL_Rect grown{a.x - kNear, a.y - kNear, a.w + 2 * kNear, a.h + 2 * kNear};
  return SDL_HasIntersection(&grown, &b) == SDL_TRUE;
}

}  // namespace

SDL_Rect footprintOf(const engine::QuadCommand& quad) {
  float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
  for (const engine::Vec2& c : quad.corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  constexpr float kMargin = 4;
  // Far off the frame the numbers are clamped, to stay within an int.
  static constexpr float kFar = 1 << 24;
  const auto whole = [](float v) { return int(std::clamp(v, -kFar, kFar)); };
  const int left = whole(std::floor(minX) - kMargin), top = whole(std::floor(minY) - kMargin);
  const int right = whole(std::ceil(maxX) + kMargin), bottom = whole(std::ceil(maxY) + kMargin);
  return SDL_Rect{left, top, right - left, bottom - top};
}

bool FrameDamage::add(SDL_Rect rect) {
  if (!SDL_IntersectRect(&rect, &m_frame, &rect)) return false;
  if (holds(rect)) return false;
  // Whatever the new one meets or lies close to is taken into it, and
  // again with what the grown one meets, until it stands apart.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < m_rects.size(); ++i)
      if (near(m_rects[i], rect)) {
        rect = unionOf(rect, m_rects[i]);
        m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
        joined = true;
        break;
      }
  }
  m_rects.push_back(rect);
  while (m_rects.size() > kMostRects) {
    // The pair whose union adds the fewest pixels.
    std::size_t bestA = 0, bestB = 1;
    std::int64_t bestCost = -1;
    for (std::size_t a = 0; a < m_rects.size(); ++a)
      for (std::size_t b = a + 1; b < m_rects.size(); ++b) {
        const std::int64_t cost =
            areaOf(unionOf(m_rects[a], m_rects[b])) - areaOf(m_rects[a]) - areaOf(m_rects[b]);
        if (bestCost < 0 || cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    const SDL_Rect joined = unionOf(m_rects[bestA], m_rects[bestB]);
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(bestB));
    m_rects.erase(m_rects.begin() + std::ptrdiff_t(bestA));
    // The union may now meet others: added again the usual way.
    add(joined);
  }
  return true;
}

const SDL_Rect* FrameDamage::meeting(const SDL_Rect& rect) const {
  for (const SDL_Rect& r : m_rects)
    if (SDL_HasIntersection(&r, &rect)) return &r;
  return nullptr;
}

bool FrameDamage::holds(SDL_Rect rect) const {
  if (!SDL_IntersectRect(&rect, &m_frame, &rect)) return true;
  for (const SDL_Rect& r : m_rects)
    if (rect.x >= r.x && rect.y >= r.y && rect.x + rect.w <= r.x + r.w &&
        rect.y + rect.h <= r.y + r.h)
      return true;
  return false;
}

std::int64_t FrameDamage::area() const {
  std::int64_t sum = 0;
  for (const SDL_Rect& r : m_rects) sum += areaOf(r);
  return sum;
}

}  // namespace engine_sdl
