// The small building steps the levels share: crates and boxes, the door, the
// standing hero, wedges, hint pictures, pictures swapped in place and the
// armed levels' gun display and crosshair. Each level keeps its own tables
// and rules; only the way a piece is put on screen lives here.
#include "scene/HelloWorld.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr Vec2 kCrateSize{95, 90};
constexpr Vec2 kDoorSize{131, 171};
constexpr Vec2 kWedgeSize{74, 77};
constexpr Vec2 kFallenHeroSize{155, 137};
constexpr Vec2 kGunIconAt{105, 564.5f};
constexpr Vec2 kCrosshairStart{480, 320};
// The hero's body is a circle at his feet, this far below his picture's
// centre.
constexpr float kHeroAboveBody = 35;
constexpr float kHeroDiameter = 50;
}  // namespace

HelloWorld::Sprite* HelloWorld::addBox(const std::string& image, Vec2 size, Vec2 topLeft,
                                       bool dynamic) {
  // The corner is measured from the top of the screen, y growing down.
  Vec2 centre(topLeft.x + size.x / 2, 640 - topLeft.y - size.y / 2);
  Sprite* box = makeSp(image, size, centre, 2);
  b2Body* body = nullptr;
  if (dynamic) {
    crRectB2bodyAction(body, centre.x, centre.y, size.x, size.y, box);
  } else {
    crRectB2body(body, centre.x, centre.y, size.x, size.y, box);
  }
  box->setUserData(&MYTRUE);
  return box;
}

HelloWorld::Sprite* HelloWorld::addCrate(Vec2 topLeft) {
  return addBox("1769.png", kCrateSize, topLeft, true);
}

void HelloWorld::addCrates(std::span<const Vec2> topLeftCorners, bool dynamic) {
  for (Vec2 corner : topLeftCorners) addBox("1769.png", kCrateSize, corner, dynamic);
}

PaintButton* HelloWorld::addFixedBlock(const std::string& image, Vec2 size, Vec2 at,
                                       Sprite*& sprite, b2Body*& body) {
  sprite = makeSp(image, size, at, 2);
  crRectB2body(body, at.x, at.y, size.x, size.y, sprite);
  sprite->setUserData(&MYFALSE);
  PaintButton* button =
      makeTapArea("empty.png", Size(size.x, size.y), at, &HelloWorld::clickBlock, 2);
  button->m_pBlockSprite = sprite;
  button->m_pBlockBody = body;
  return button;
}

void HelloWorld::addDoor(Vec2 at) { m_pDoor = makeSp("door1/1.png", kDoorSize, at, 1); }

PaintButton* HelloWorld::addHeroFigure(const std::string& image, Vec2 size, Vec2 at) {
  m_pSpy = makeSp(image, size, at, 2);
  crCircleB2bodyAction(m_pSpyBody, at.x, at.y - kHeroAboveBody, kHeroDiameter, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);
  return makeTapArea("empty.png", Size(size.x, size.y), at, &HelloWorld::clickSpyLevel1, 3);
}

PaintButton* HelloWorld::addStandingHero(Vec2 at) {
  return addHeroFigure("spy_walk/1.png", Vec2(76, 139), at);
}

PaintButton* HelloWorld::addArmedHero(Vec2 at) {
  return addHeroFigure("spy_kaiqiang/1.png", Vec2(114, 139), at);
}

HelloWorld::Sprite* HelloWorld::addWedge(const Wedge& wedge, bool turns) {
  Sprite* sprite = makeSp(wedge.image, kWedgeSize, wedge.position, 2);
  b2Body* body = nullptr;
  crTriB2bodyAction(body, wedge.position, wedge.corners[0], wedge.corners[1], wedge.corners[2],
                    sprite);
  if (turns) sprite->setUserData(&MYTRUE);
  return sprite;
}

void HelloWorld::addHints(std::span<const Picture> hints) {
  for (const Picture& hint : hints) {
    m_vecHintSprites.push_back(makeSp(hint.image, hint.size, hint.position, hint.z));
  }
}

namespace {
// How far a hint's picture may sit from the object it copies and still mark
// that object rather than a place.
constexpr float kSamePlace = 3;
// The glow stands this far out round what it marks.
constexpr float kGlowMargin = 18;
constexpr int kGlowZ = 5;
}  // namespace

bool HelloWorld::hintMarksObject(const Sprite* hint) const {
  for (const Node* child : getChildren()) {
    if (child == hint || child->imageName() != hint->imageName()) continue;
    if (std::find(m_vecHintSprites.begin(), m_vecHintSprites.end(), child) !=
        m_vecHintSprites.end())
      continue;
    if (distance(child->getPosition(), hint->getPosition()) < kSamePlace) return true;
  }
  return false;
}

HelloWorld::HintMark& HelloWorld::hintMark(Sprite* hint) {
  for (HintMark& mark : m_vecHintMarks)
    if (mark.hint == hint) return mark;
  NineSliceSprite* glow = NineSliceSprite::create("hint_glow.png");
  const Size size = hint->getContentSize();
  glow->setContentSize(Size(size.width + 2 * kGlowMargin, size.height + 2 * kGlowMargin));
  glow->setPosition(hint->getPosition());
  glow->setOpacity(0);
  addChild(glow, kGlowZ);
  m_vecHintMarks.push_back({hint, glow, !hintMarksObject(hint)});
  return m_vecHintMarks.back();
}

void HelloWorld::addHintGlows() {
  // A hint either points at something already on screen (a plank to tap, a
  // switch) or shows where something should go. Over an object only a glow
  // is drawn, so the object shows through as it is now (a lit switch stays
  // lit); a place gets a translucent ghost of the picture inside the glow.
  // Each is told apart once the level is built, before anything has changed.
  for (Sprite* hint : m_vecHintSprites) hintMark(hint);
}

HelloWorld::Sprite* HelloWorld::swapSprite(Sprite* old, const std::string& image, Vec2 size,
                                           Vec2 at, int z) {
  if (old) old->removeFromParentAndCleanup(true);
  return makeSp(image, size, at, z);
}

void HelloWorld::swapBodySprite(b2Body* body, Sprite*& sprite, const std::string& image, Vec2 size,
                                int z, Vec2 whereNone) {
  setBodySprite(body, nullptr);
  Vec2 at = whereNone;
  if (sprite) {
    at = sprite->getPosition();
    sprite->removeFromParentAndCleanup(true);
  }
  sprite = makeSp(image, size, at, z);
  setBodySprite(body, sprite);
}

HelloWorld::Sprite* HelloWorld::animateInPlace(Sprite*& sprite, const std::string& dir, Vec2 size,
                                               int lastFrame, float delay, int repeat) {
  Vec2 at = sprite->getPosition();
  sprite->removeFromParentAndCleanup(true);
  sprite = runAnimation(at, dir, size.x, size.y, 1, lastFrame, delay, repeat, 0);
  return sprite;
}

void HelloWorld::layHeroDown(int z, Vec2 whereNone) {
  setBodySprite(m_pSpyBody, nullptr);
  Vec2 at = whereNone;
  if (m_pSpy) {
    at = m_pSpy->getPosition();
    m_pSpy->removeFromParentAndCleanup(true);
  }
  m_pSpy = makeSp("MeDaoDi.png", kFallenHeroSize, at, z);
}

void HelloWorld::addBulletCounter(int bullets, Vec2 countAt) {
  makeSp("smallqiang.png", Vec2(36, 19), kGunIconAt, 0);
  addNumberToScreen(bullets, countAt, Color3B{255, 255, 255}, m_pBulletLabel);
}

MoveButton* HelloWorld::addCrosshair(Handler onRelease) {
  // Sized here rather than by its picture, so a broken picture still drags.
  MoveButton* aim = MoveButton::create("miaozhun.png", Rect(0, 0, 96, 96), kCrosshairStart, 4);
  aim->addTargetWithActionForControlEvents(
      [this, onRelease](Ref* sender, ControlEvent event) { (this->*onRelease)(sender, event); },
      ControlEvent::TouchUpInside);
  return aim;
}
