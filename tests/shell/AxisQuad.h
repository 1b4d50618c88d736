// The renderer tests' upright quads: a picture's source rectangle drawn into
// the rectangle from (x0, y0) to (x1, y1), optionally tinted.
#pragma once

#include <engine/Renderer.h>

namespace test_quads {

inline engine::QuadCommand quad(engine::Texture* t, engine::Rect source, float x0, float y0,
                                float x1, float y1, engine::Color4B color = {}) {
  engine::QuadCommand q;
  q.texture = t;
  q.source = source;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.color = color;
  return q;
}

}  // namespace test_quads
