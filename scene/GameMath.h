#pragma once

#include <engine/Geometry.h>

#include <string>

// Small geometry and text helpers used across the game.
std::string i2str(int n);
float distance(float x1, float y1, float x2, float y2);
float distance(engine::Vec2 a, engine::Vec2 b);
float distance2(float x1, float y1, float x2, float y2);
float distance2(engine::Vec2 a, engine::Vec2 b);
// Is p in the axis-aligned rectangle of `size` (x: width, y: height) centred
// on `centre`, edges included?
bool RectContainPt(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 p);
// Do the two segments cross, each one's ends strictly on opposite sides of
// the other's line? Touching at an end and collinear overlap do not count.
bool isLineSegmentCross(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2);
// Does the segment cross one of the rectangle's four sides?
bool RectCrossLine(engine::Rect r, engine::Vec2 p1, engine::Vec2 p2);
