/*
 * Draws a rectangle of a texture as a node, through a reference-counted SpriteFrame. The create
 * functions build a frame and pass it to createWithSpriteFrame(), which returns an autoreleased
 * sprite. setSpriteFrame() swaps the frame and its reference, and draw() does nothing until there
 * is one.
 */
#include <engine/Sprite.h>

#include "QuadDrawing.h"

namespace engine {

namespace {

// A frame showing the whole image (empty for a missing file).
SpriteFrame* wholeImageFrame(const std::string& imageName) {
  Texture* t = TextureCache::instance().addImage(imageName);
  return SpriteFrame::create(imageName, Rect({0, 0}, t->size()));
}

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
  if (m_frame) m_frame->release();
}

Sprite* Sprite::create(const std::string& imageName) {
  return createWithSpriteFrame(wholeImageFrame(imageName));
}

Sprite* Sprite::create(const std::string& imageName, Rect rect) {
  return createWithSpriteFrame(SpriteFrame::create(imageName, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* s = new Sprite();
  s->initWithFrame(frame);
  s->autorelease();
  return s;
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
  m_imageName = frame->imageName();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null keeps the current frame, and setting the same frame again leaves a changed content size
  // alone.
  if (!frame || frame == m_frame) return;
  frame->retain();
  if (m_frame) m_frame->release();
  m_frame = frame;
  // draw() stretches the frame's rect over the content size, so a new frame starts at its own
  // size.
  setContentSize(frame->getRect().size);
}

Texture* Sprite::getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

Rect Sprite::getTextureRect() const { return m_frame ? m_frame->getRect() : Rect(); }

std::string Sprite::frameName() const { return m_frame ? m_frame->imageName() : m_imageName; }

void Sprite::draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) {
  if (!m_frame) return;
  const Color3B c = getColor();
  const Size s = getContentSize();
  detail::drawTexturedRect(renderer, m_frame->getTexture(), m_frame->getRect(),
                           Rect(0, 0, s.width, s.height), toWorld, {c.r, c.g, c.b, opacity});
}

}  // namespace engine
