/*
 * Draws one sprite frame at whatever content size the node has, as a grid of three by three slices
 * whose corners keep their size while the rest stretches. The create functions all end in
 * createWithSpriteFrame, which takes a reference on the frame that the destructor gives back. Each
 * draw reads the frame and content size afresh, so a resize needs no other call.
 */
#include <engine/Sprite.h>

#include "QuadDrawing.h"

#include <algorithm>

namespace engine {

NineSliceSprite::NineSliceSprite() = default;

NineSliceSprite::~NineSliceSprite() {
  if (m_frame) m_frame->release();
}

NineSliceSprite* NineSliceSprite::create(const std::string& imageName) {
  Texture* t = TextureCache::instance().addImage(imageName);
  return create(imageName, Rect({0, 0}, t->size()));
}

NineSliceSprite* NineSliceSprite::create(const std::string& imageName, Rect rect) {
  return createWithSpriteFrame(SpriteFrame::create(imageName, rect));
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
  // No frame gives no sprite, so callers must be ready for null.
  if (!frame) return nullptr;
  NineSliceSprite* s = new NineSliceSprite();
  frame->retain();
  s->m_frame = frame;
  s->m_imageName = frame->imageName();
  // Starting at the frame's own size means draw takes its single quad path until someone resizes
  // the sprite.
  s->setContentSize(frame->getRect().size);
  s->autorelease();
  return s;
}

Size NineSliceSprite::getOriginalSize() const { return m_frame ? m_frame->getRect().size : Size(); }

Texture* NineSliceSprite::getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

void NineSliceSprite::draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity) {
  if (!m_frame) return;
  const Color3B c = getColor();
  const Color4B color{c.r, c.g, c.b, opacity};
  const Rect src = m_frame->getRect();
  const Size size = getContentSize();
  Texture* tex = m_frame->getTexture();
  if (size == src.size) {
    detail::drawTexturedRect(renderer, tex, src, Rect(0, 0, size.width, size.height), toWorld,
                             color);
    return;
  }
  // Borders keep their pixel size; when the target is smaller than two
  // borders they shrink so the slices never overlap.
  const float insetX = src.size.width / 3, insetY = src.size.height / 3;
  // A source 90 wide has insets of 30. Drawn 200 wide, its columns fall at 0, 30, 170 and 200;
  // drawn 40 wide, the border shrinks to 20 and the middle column has no width.
  const float borderX = std::min(insetX, size.width / 2);
  const float borderY = std::min(insetY, size.height / 2);
  // Columns left to right and rows top to bottom, in source and local space.
  const float srcX[4] = {src.minX(), src.minX() + insetX, src.maxX() - insetX, src.maxX()};
  const float srcY[4] = {src.minY(), src.minY() + insetY, src.maxY() - insetY, src.maxY()};
  const float dstX[4] = {0, borderX, size.width - borderX, size.width};
  // Local y grows up while source rows grow down, so this array descends and dstY[row + 1] is the
  // lower edge of a row.
  const float dstY[4] = {size.height, size.height - borderY, borderY, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect s(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      const Rect d(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
      detail::drawTexturedRect(renderer, tex, s, d, toWorld, color);
    }
  }
}

}  // namespace engine
