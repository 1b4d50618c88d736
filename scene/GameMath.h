#pragma once

#include <engine/Geometry.h>

#include <cmath>
#include <string>

// Small geometry and text helpers used across the game. Level ticks call
// the distance and the rectangle test many times a step, so they are inline.
std::string i2str(int n);
inline float distance(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1;
  float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}
inline float distance(engine::Vec2 a, engine::Vec2 b) { return distance(a.x, a.y, b.x, b.y); }
float distance2(float x1, float y1, float x2, float y2);
float distance2(engine::Vec2 a, engine::Vec2 b);
// Is p in the axis-aligned rectangle of `size` (x: width, y: height) centred
// on `centre`, edges included?
inline bool RectContainPt(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 p) {
  const engine::Rect r(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
  return r.containsPoint(p);
}
// Do the two segments cross, each one's ends strictly on opposite sides of
// the other's line? Touching at an end and collinear overlap do not count.
bool isLineSegmentCross(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2);
// Does the segment cross one of the rectangle's four sides?
bool RectCrossLine(engine::Rect r, engine::Vec2 p1, engine::Vec2 p2);
