// Level 10: the hero must get over a wide gap in the floor. A wedge rests on
// a plank above the gap's left edge; tapping the plank away drops it, and the
// loose bricks, the wedge and the round enemy beyond the gap all move. Touching
// the enemy knocks the hero down.
//
// The walking-level pieces shared with levels 11 to 14 are here as well.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 10;
constexpr Vec2 kBrickSize{95, 90};
constexpr Vec2 kHeroSize{76, 139};
constexpr float kHeroAboveBody = 35;
constexpr float kHeroDiameter = 50;
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kHeroAt{76, 191.5f};
constexpr Vec2 kEnemyAt{592.5f, 170.5f};
constexpr Vec2 kPlankAt{292.5f, 322.5f};
}  // namespace

void HelloWorld::addFloorBricks10(std::initializer_list<Vec2> topLeftCorners, bool dynamic) {
  for (Vec2 corner : topLeftCorners) {
    Vec2 centre(corner.x + kBrickSize.x / 2, 640 - corner.y - kBrickSize.y / 2);
    Sprite* brick = makeSp("1769.png", kBrickSize, centre, 2);
    b2Body* body = nullptr;
    if (dynamic) {
      crRectB2bodyAction(body, centre.x, centre.y, kBrickSize.x, kBrickSize.y, brick);
    } else {
      crRectB2body(body, centre.x, centre.y, kBrickSize.x, kBrickSize.y, brick);
    }
    brick->setUserData(&MYTRUE);
  }
}

PaintButton* HelloWorld::addStandingHero10(Vec2 at) {
  m_pSpy = makeSp("spy_walk/1.png", kHeroSize, at, 2);
  // The body is at the hero's feet, below the picture's centre.
  crCircleB2bodyAction(m_pSpyBody, at.x, at.y - kHeroAboveBody, kHeroDiameter, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);
  return makeTapArea("empty.png", Size(kHeroSize.x, kHeroSize.y), at, &HelloWorld::clickSpyLevel1,
                     3);
}

HelloWorld::Sprite* HelloWorld::addWedge10(const Wedge10& wedge, bool turns) {
  Sprite* sprite = makeSp(wedge.image, Vec2(74, 77), wedge.position, 2);
  b2Body* body = nullptr;
  crTriB2bodyAction(body, wedge.position, wedge.corners[0], wedge.corners[1], wedge.corners[2],
                    sprite);
  if (turns) sprite->setUserData(&MYTRUE);
  return sprite;
}

void HelloWorld::addHint10(const std::string& image, Vec2 size, Vec2 position) {
  m_vecHintSprites.push_back(makeSp(image, size, position, 0));
}

void HelloWorld::walkToDoor10(float dt, int level, PaintButton* heroTapArea) {
  Vec2 hero;
  if (!heroTickBegin(dt, heroTapArea, hero)) return;
  doorArrival(hero, level, heroTapArea, false);
}

void HelloWorld::addSence10() {
  addFloorBricks10(
      {{32, 518}, {131, 518}, {242, 518}, {534, 518}, {634, 518}, {735, 518}, {834, 518}}, true);
  m_pDoor = makeSp("door1/1.png", Vec2(131, 171), Vec2(776.5f, 207.5f), 1);
  createBlock("475.png", Vec2(211, 297), false);
  m_pSpyButton10 = addStandingHero10(kHeroAt);

  m_pEnemy10 = makeSp("level10/enemy4_daodi/1.png", Vec2(177, 151), kEnemyAt, 2);
  crCircleB2bodyAction(m_pEnemyBody10, kEnemyAt.x, kEnemyAt.y, 80, m_pEnemy10);
  m_pEnemy10->setUserData(&MYTRUE);

  // A wedge rising to the right, resting on the plank.
  const Wedge10 slope{"xiepo.png", {293, 381.5f}, {{257, 349}, {330, 421}, {330, 349}}};
  m_pSlope10 = addWedge10(slope, true);

  addHint10("475.png", kPlankSize, kPlankAt);
  schedule([this](float dt) { startLevel10(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel10(float dt) { walkToDoor10(dt, kLevel, m_pSpyButton10); }

void HelloWorld::beginContact10(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pSpyBody, m_pEnemyBody10)) knockDown(kLevel);
}

void HelloWorld::onMoveButton10(MoveButton*) {}
