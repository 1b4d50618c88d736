/*
 * Holds the out-of-line helpers, with the rectangle test built on the segment test.
 */
#include "scene/GameMath.h"

#include <cmath>

using engine::Rect;
using engine::Vec2;

std::string i2str(int n) { return std::to_string(n); }

float distance2(float x1, float y1, float x2, float y2) { return distance(x1, y1, x2, y2); }
float distance2(Vec2 a, Vec2 b) { return distance(a, b); }

namespace {
float cross(Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; }
}  // namespace

// Each product is negative only when the two ends lie on opposite sides of the other line; an end
// on the line gives zero and fails.
bool isLineSegmentCross(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  bool pStraddles = cross(q1 - p1, q1 - q2) * cross(q1 - p2, q1 - q2) < 0;
  bool qStraddles = cross(p1 - q1, p1 - p2) * cross(p1 - q2, p1 - p2) < 0;
  return pStraddles && qStraddles;
}

// A segment lying wholly inside the rectangle crosses no side, so the answer is false.
bool RectCrossLine(Rect r, Vec2 p1, Vec2 p2) {
  float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  return isLineSegmentCross(p1, p2, {x, y}, {x, y + h}) ||
         isLineSegmentCross(p1, p2, {x, y}, {x + w, y}) ||
         isLineSegmentCross(p1, p2, {x, y + h}, {x + w, y + h}) ||
         isLineSegmentCross(p1, p2, {x + w, y}, {x + w, y + h});
}
