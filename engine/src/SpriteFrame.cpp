/*
 * Pairs a rect with a cached texture, holding one reference to that texture from create() until
 * the frame is destroyed.
 */
#include <engine/Sprite.h>

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& imageName, Rect rect) {
  SpriteFrame* f = new SpriteFrame();
  f->m_texture = TextureCache::instance().addImage(imageName);
  f->m_texture->retain();
  f->m_rect = rect;
  f->m_imageName = imageName;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() {
  if (m_texture) m_texture->release();
}

}  // namespace engine
