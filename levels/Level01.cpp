// Level 1: tap the plank so its crate fills the first hole, then walk the
// hero right; he pushes the dog into the second hole and walks over it to the
// door. The level cannot be lost.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 1;
constexpr Vec2 kCrateSize{95, 90};
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kHeroSize{76, 139};
constexpr Vec2 kDoorSize{131, 171};
constexpr Vec2 kDoorAt{776.5f, 207.5f};
constexpr Vec2 kPlankAt{344.5f, 422.5f};
constexpr Vec2 kHeroAt{76, 191.5f};
constexpr Vec2 kDogAt{165.5f, 166.5f};

// Top-left corners measured from the top of the screen: seven crates on the
// ground with two holes in the row, and the eighth up on the plank.
constexpr Vec2 kCrateCorners[] = {{32, 518},  {131, 518}, {354, 518}, {534, 518},
                                  {634, 518}, {735, 518}, {834, 518}, {250, 108}};

struct Picture {
  const char* image;
  Vec2 size;
  Vec2 position;
};
// Tap the plank; the dog belongs in the second hole.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, kPlankAt},
    {"dog_action/1.png", {103, 123}, {476.5f, 89.5f}},
};
}  // namespace

void HelloWorld::addSence1() {
  for (Vec2 corner : kCrateCorners) {
    Vec2 centre(corner.x + kCrateSize.x / 2, 640 - corner.y - kCrateSize.y / 2);
    Sprite* crate = makeSp("1769.png", kCrateSize, centre, 2);
    b2Body* body = nullptr;
    crRectB2bodyAction(body, centre.x, centre.y, kCrateSize.x, kCrateSize.y, crate);
    crate->setUserData(&MYTRUE);
  }

  m_pDoor = makeSp("door1/1.png", kDoorSize, kDoorAt, 1);
  m_pGuard1 = makeSp("level1/enemy_level1.png", Vec2(125, 124), Vec2(779.5f, 183), 2);

  m_pDog1 = runAnimation(kDogAt, "dog_action", 103, 123, 1, 10, 0.02f, -1, 0);
  m_pDog1->setLocalZOrder(2);
  b2Body* dogBody = nullptr;
  crCircleB2bodyAction(dogBody, kDogAt.x, kDogAt.y, 80, m_pDog1);
  m_pDog1->setUserData(&MYFALSE);

  m_pPlank1 = makeSp("475.png", kPlankSize, kPlankAt, 2);
  crRectB2body(m_pPlankBody1, kPlankAt.x, kPlankAt.y, kPlankSize.x, kPlankSize.y, m_pPlank1);
  m_pPlank1->setUserData(&MYFALSE);
  // The plank never moves, so its tap area need not follow it.
  m_pPlankButton1 = makeTapArea("empty.png", Size(kPlankSize.x, kPlankSize.y), kPlankAt,
                                &HelloWorld::clickBlock, 2);
  m_pPlankButton1->m_pBlockSprite = m_pPlank1;
  m_pPlankButton1->m_pBlockBody = m_pPlankBody1;

  m_pSpy = makeSp("spy_walk/1.png", kHeroSize, kHeroAt, 2);
  m_pSpyButton1 = makeTapArea("empty.png", Size(kHeroSize.x, kHeroSize.y), kHeroAt,
                              &HelloWorld::clickSpyLevel1, 3);
  // The body sits 35 points below the picture's centre, at the hero's feet.
  crCircleB2bodyAction(m_pSpyBody, kHeroAt.x, kHeroAt.y - 35, 50, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);

  for (const Picture& hint : kHints) {
    m_vecHintSprites.push_back(makeSp(hint.image, hint.size, hint.position, 0));
  }

  schedule([this](float dt) { startLevel1(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel1(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton1, hero)) return;
  // The guard stands 25 points from the door, so the door is always open by
  // the time the hero reaches it.
  vanishBeforeDoor(m_pGuard1, hero, kDoorAt);
  doorArrival(hero, kLevel, m_pSpyButton1, true);
}

void HelloWorld::beginContact1(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton1(MoveButton*) {}
