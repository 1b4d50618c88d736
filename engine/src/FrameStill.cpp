#include "FrameStill.h"

#include <engine/Texture.h>

namespace engine {

void FrameStill::Recorder::drawQuad(const QuadCommand& quad) {
  if (!quad.texture || quad.color.a == 0) return;  // changes no pixel
  quad.texture->retain();
  quads.push_back(quad);
}

Texture* FrameStill::Recorder::renderText(const std::string& text, const std::string& fontName,
                                          float fontSize) {
  return currentRenderer().renderText(text, fontName, fontSize);
}

FrameStill::Recorder::~Recorder() {
  for (const QuadCommand& quad : quads) quad.texture->release();
}

void FrameStill::draw(Renderer& renderer) const {
  for (const QuadCommand& quad : m_quads) renderer.drawQuad(quad);
}

void FrameStill::clear() {
  std::vector<QuadCommand> quads;
  quads.swap(m_quads);
  // The old screen's pictures outlived the purge of its screen change only
  // for the still: the cache lets go of them now, as it would have then.
  for (const QuadCommand& quad : quads) {
    Texture* texture = quad.texture;
    texture->release();
    TextureCache::instance().removeIfUnused(texture);
  }
}

}  // namespace engine
