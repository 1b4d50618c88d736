// Putting pictures, animations and numbers on the layer.
#include "scene/HelloWorld.h"

using namespace engine;

// Puts pictures, frame animations, numbers and touch areas on the layer for the level code.
// Sprites are created, positioned and added as children here, and the pointer goes back to the
// caller, who may still change the z-order or tie the sprite to a body. Numbers are replaced
// rather than edited, and delayed showing or hiding works through opacity, so the node stays on
// the layer throughout. Touch handlers are member functions, wrapped so that they run on this
// screen.
Sprite* HelloWorld::runAnimation(Vec2 position, const std::string& dir, float w, float h, int first,
                                 int last, float delay, int repeat, float startDelay) {
  // Counting up before the key is built gives this run its own cache entry: a counter at 7 yields
  // "action8". Two runs of one directory can thus differ in size or delay.
  ++s_nAnimationCounter;
  const std::string key = "action" + i2str(s_nAnimationCounter);
  std::vector<SpriteFrame*> frames;
  // Both ends are included: 1 to 10 loads ten pictures, and a delay of 0.02 then holds each for
  // 0.04 seconds.
  for (int n = first; n <= last; ++n) {
    frames.push_back(SpriteFrame::create(dir + "/" + i2str(n) + ".png", Rect(0, 0, w, h)));
  }
  // Each frame is held for twice the delay asked for.
  AnimationCache::instance().addAnimation(Animation::create(frames, 2 * delay, 1), key);

  Sprite* sprite = Sprite::create(dir + "/" + i2str(first) + ".png");
  sprite->setPosition(position);
  addChild(sprite, 1, 1);

  Animation* animation = AnimationCache::instance().getAnimation(key);
  // The count is unsigned on purpose: -1 is the game's "for ever".
  Action* repeated = Repeat::create(Animate::create(animation), static_cast<unsigned>(repeat));
  // During a start delay the sprite is already on screen, standing in its first picture.
  if (startDelay != 0) {
    sprite->runAction(Sequence::create(DelayTime::create(startDelay), repeated));
  } else {
    sprite->runAction(repeated);
  }
  sprite->setLocalZOrder(1);
  return sprite;
}

Sprite* HelloWorld::makeSp(const std::string& image, Vec2 size, Vec2 position, int z) {
  return makeSp(image, Rect(0, 0, size.x, size.y), position, z);
}

Sprite* HelloWorld::makeSp(const std::string& image, Rect rect, Vec2 position, int z) {
  Sprite* sprite = Sprite::create(image, rect);
  sprite->setPosition(position);
  addChild(sprite);
  // Zero means "leave the order addChild gave"; a negative z is still applied.
  if (z != 0) sprite->setLocalZOrder(z);
  return sprite;
}

Sprite* HelloWorld::makeSp(const std::string& image, Vec2 position, int z) {
  Sprite* sprite = Sprite::create(image);
  sprite->setPosition(position);
  addChild(sprite);
  if (z != 0) sprite->setLocalZOrder(z);
  return sprite;
}

// Changes the picture on the same sprite, so pointers to it and its body link stay valid. Only the
// old rect's size is kept: a 95 by 90 piece is cut from the new picture's corner at 0, 0.
void HelloWorld::showAs(Sprite* sprite, const std::string& picture) {
  const Rect rect = sprite->getTextureRect();
  sprite->setSpriteFrame(
      SpriteFrame::create(picture, Rect(0, 0, rect.size.width, rect.size.height)));
}

void HelloWorld::addNumberToScreen(int number, Vec2 position, Color3B colour, Label*& label,
                                   float fontSize) {
  // The caller's pointer must be null or a label still alive, since the old label is removed
  // before the new one takes its place.
  if (label) label->removeFromParentAndCleanup(true);
  Label* fresh = Label::createWithTTF(i2str(number), "", fontSize, Size(), TextHAlign::Center,
                                      TextVAlign::Top);
  fresh->setTextColor(colour);
  outlineText(fresh);
  fresh->setPosition(position);
  fresh->setVerticalAlignment(TextVAlign::Center);
  addChild(fresh);
  fresh->setLocalZOrder(110);
  label = fresh;
}

namespace {
// Showing makes the node transparent at once and reveals it after the delay; hiding leaves it
// visible until then. The change is a queued action, so stopping the node's actions earlier
// cancels it. clickSpyLevel1 relies on opacity 0 to ignore a hidden hero.
void delayDisplayNode(Node* node, float seconds, bool show) {
  if (!node) return;
  if (show) {
    node->setOpacity(0);
    node->runAction(Sequence::create(DelayTime::create(seconds), FadeIn::create(0)));
  } else {
    node->runAction(Sequence::create(DelayTime::create(seconds), FadeOut::create(0)));
  }
}
}  // namespace

void HelloWorld::delayDisplay(Sprite* node, float seconds, bool show) {
  delayDisplayNode(node, seconds, show);
}
void HelloWorld::delayDisplay(Label* node, float seconds, bool show) {
  delayDisplayNode(node, seconds, show);
}
void HelloWorld::delayDisplay(PaintButton* node, float seconds, bool show) {
  delayDisplayNode(node, seconds, show);
}

void HelloWorld::outlineText(Label* label) {
  // Light text sits on sky, grey buttons and busy walls: a dark rim keeps
  // every counter and caption readable whatever is behind it.
  label->setOutline(Color3B{34, 28, 48}, 2.5f);
}

bool HelloWorld::s_bClickPending = false;

void HelloWorld::playNavigationClick() {
  // The screen about to be built stops every effect still playing, so the
  // click is played by that screen once it has.
  s_bClickPending = true;
}

void HelloWorld::playEffect(const std::string& file) {
  AudioEngine::instance().playEffect(FileUtils::instance().fullPathForFilename(file), false, 1, 0,
                                     1);
}

// The handler must not be null, and the control must not fire after this screen is gone, because
// the lambda keeps a bare pointer to it.
void HelloWorld::onTouchDown(Control* control, Handler handler) {
  control->addTargetWithActionForControlEvents(
      [this, handler](Ref* sender, ControlEvent event) { (this->*handler)(sender, event); },
      ControlEvent::TouchDown);
}

PaintButton* HelloWorld::makeTapArea(const std::string& image, Size size, Vec2 position,
                                     Handler handler, int z) {
  PaintButton* button =
      PaintButton::create(image, Rect(0, 0, size.width, size.height), position, false);
  if (handler) onTouchDown(button, handler);
  if (z != 0) button->setLocalZOrder(z);
  // The hero's area is recognised by its handler, so a later area with the same handler replaces
  // the one remembered.
  if (handler == &HelloWorld::clickSpyLevel1) m_pHeroTapArea = button;
  return button;
}
