#pragma once

#include <engine/Geometry.h>

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace engine::detail {

// Design point to frame pixel through the director's view (a 960x640 frame
// with no view yet).
Vec2 designToFrame(Vec2 design);

// Hands the renderer one quad: `local` (node space, y up) shows `source`
// (texture pixels, origin top-left) of `texture`.
void drawTexturedRect(Renderer& renderer, Texture* texture, const Rect& source, const Rect& local,
                      const Affine& toWorld, Color4B color);

}  // namespace engine::detail
