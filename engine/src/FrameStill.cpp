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
  for (const QuadCommand& quad : quads) quad.texture->release();
}

}  // namespace engine
