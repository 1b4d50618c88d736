// Planks and bricks the player taps away.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// Gives the drawn size in points, from which createBlock takes the sprite, body and tap area; an
// unlisted image gets a zero size, so a new block picture needs a line here.
Size blockSize(const std::string& image) {
  if (image == "475.png") return {163, 41};
  if (image == "brick.png") return {33, 37};
  return {};
}
}  // namespace

// A "475.png" plank with topLeft (100, 200) is centred on (181.5, 419.5): 100 + 163/2 across, and
// 640 - 200 - 41/2 up.
void HelloWorld::createBlock(const std::string& image, Vec2 topLeft, bool dynamic) {
  Size size = blockSize(image);
  // Block corners are given from the top of the screen, y growing down.
  Vec2 centre(topLeft.x + size.width / 2, 640 - topLeft.y - size.height / 2);
  Sprite* sprite = makeSp(image, Vec2(size.width, size.height), centre, 2);
  b2Body* body = nullptr;
  if (dynamic) {
    crRectB2bodyAction(body, centre.x, centre.y, size.width, size.height, sprite);
  } else {
    crRectB2body(body, centre.x, centre.y, size.width, size.height, sprite);
  }
  sprite->setUserData(&MYFALSE);
  PaintButton* button = makeTapArea("empty.png", size, centre, &HelloWorld::clickBlock, 2);
  button->m_pBlockSprite = sprite;
  button->m_pBlockBody = body;
  m_vecBlocks.push_back(button);
}

void HelloWorld::clickBlock(Ref* sender, ControlEvent) {
  if (m_bFinish) return;
  auto* button = dynamic_cast<PaintButton*>(sender);
  if (!button || !button->isEnabled()) return;
  button->setEnabled(false);
  // The body goes before the sprite because its user data still points at that sprite.
  if (button->m_pBlockBody && m_pB2World) m_pB2World->DestroyBody(button->m_pBlockBody);
  if (button->m_pBlockSprite) button->m_pBlockSprite->removeFromParentAndCleanup(true);
  // The button stays in m_vecBlocks after the tap, so these nulls tell users of the list that its
  // block is gone.
  button->m_pBlockBody = nullptr;
  button->m_pBlockSprite = nullptr;
  playEffect("clickbrick.mp3");
}
