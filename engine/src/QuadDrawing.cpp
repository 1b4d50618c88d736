/*
 * Turns a rectangle in node space into a textured quad in frame pixels and passes it to the
 * renderer, taking each corner through the world transform first.
 */
#include "QuadDrawing.h"

#include <engine/Director.h>
#include <engine/Renderer.h>

namespace engine::detail {

Vec2 designToFrame(Vec2 design) {
  if (const GLView* view = Director::instance().getOpenGLView())
    return view->designToFramePixel(design);
  const Size win = Director::instance().getWinSize();
  // With no view, only the y axis flips: at a window height of 640, y 600 becomes 40.
  return {design.x, win.height - design.y};
}

void drawTexturedRect(Renderer& renderer, Texture* texture, const Rect& source, const Rect& local,
                      const Affine& toWorld, Color4B color) {
  if (!texture) return;
  QuadCommand q;
  q.texture = texture;
  q.source = source;
  // Source top-left is the local rectangle's upper-left corner (y grows up).
  q.corners[0] = designToFrame(toWorld.apply({local.minX(), local.maxY()}));
  // The remaining corners follow clockwise in local space.
  q.corners[1] = designToFrame(toWorld.apply({local.maxX(), local.maxY()}));
  q.corners[2] = designToFrame(toWorld.apply({local.maxX(), local.minY()}));
  q.corners[3] = designToFrame(toWorld.apply({local.minX(), local.minY()}));
  q.color = color;
  renderer.drawQuad(q);
}

}  // namespace engine::detail
