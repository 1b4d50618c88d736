// Level 1: tap the plank so its crate fills the first hole, then walk the
// hero right; he pushes the dog into the second hole and walks over it to the
// door. The level cannot be lost.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 1;
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kDoorAt{776.5f, 207.5f};
constexpr Vec2 kPlankAt{344.5f, 422.5f};
constexpr Vec2 kHeroAt{76, 191.5f};
constexpr Vec2 kDogAt{165.5f, 166.5f};

// Top-left corners measured from the top of the screen: seven crates on the
// ground with two holes in the row, and the eighth up on the plank.
constexpr Vec2 kCrateCorners[] = {{32, 518},  {131, 518}, {354, 518}, {534, 518},
                                  {634, 518}, {735, 518}, {834, 518}, {250, 108}};

// Tap the plank; the dog belongs in the second hole.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, kPlankAt},
    {"dog_action/1.png", {103, 123}, {476.5f, 89.5f}},
};
}  // namespace

void HelloWorld::addSence1() {
  addCrates(kCrateCorners);
  addDoor(kDoorAt);
  m_pGuard1 = makeSp("level1/enemy_level1.png", Vec2(125, 124), Vec2(779.5f, 183), 2);

  m_pDog1 = runAnimation(kDogAt, "dog_action", 103, 123, 1, 10, 0.02f, -1, 0);
  m_pDog1->setLocalZOrder(2);
  b2Body* dogBody = nullptr;
  crCircleB2bodyAction(dogBody, kDogAt.x, kDogAt.y, 80, m_pDog1);
  m_pDog1->setUserData(&MYFALSE);

  m_pPlankButton1 = addFixedBlock("475.png", kPlankSize, kPlankAt, m_pPlank1, m_pPlankBody1);

  m_pSpyButton1 = addStandingHero(kHeroAt);
  addHints(kHints);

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
