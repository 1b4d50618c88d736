// Level 4: the hero stands on the left tower, an enemy on the right one, both
// over a slab that is deadly to the hero. Knock the enemy down onto the slab by
// tapping blocks away, then walk the hero over the rubble to the door without
// ever touching the slab or the standing enemy.
#include "levels/Level04Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 4;
constexpr Vec2 kDoorAt{770.5f, 204.5f};
constexpr Vec2 kHeroAt{243, 440.5f};
constexpr Vec2 kEnemySize{177, 151};
constexpr Vec2 kEnemyAt{518.5f, 418.5f};
constexpr float kEnemyDiameter = 80;
// The slab covers the ground edge from x 3.5 to 930.5 and y 3.5 to 58.5.
constexpr Vec2 kFloorAt{467, 31};
constexpr Vec2 kFloorSize{927, 55};

// Each tower, from the bottom up: plank, brick pair, plank, brick, two planks,
// brick, plank. The left one carries the hero, the right one the enemy.
constexpr Block kTowers[] = {
    {"475.png", {179, 540}}, {"brick.png", {192, 503}}, {"brick.png", {297, 503}},
    {"475.png", {176, 464}}, {"brick.png", {241, 427}}, {"475.png", {179, 386}},
    {"475.png", {181, 345}}, {"brick.png", {241, 308}}, {"475.png", {179, 267}},
    {"475.png", {444, 540}}, {"brick.png", {457, 503}}, {"brick.png", {562, 503}},
    {"475.png", {441, 464}}, {"brick.png", {506, 427}}, {"475.png", {444, 386}},
    {"475.png", {446, 345}}, {"brick.png", {506, 308}}, {"475.png", {444, 267}},
};

// The left brick of the left tower's pair and the right brick of the right's.
constexpr Picture kTowerHints[] = {
    {"brick.png", {33, 37}, {208.5f, 118.5f}},
    {"brick.png", {33, 37}, {578.5f, 115.5f}},
};
}  // namespace

void HelloWorld::addTowerHero4(PaintButton*& tapArea) { tapArea = addStandingHero(kHeroAt); }

void HelloWorld::addDeadlyFloor4() {
  crRectB2body(m_pFloorBody, kFloorAt.x, kFloorAt.y, kFloorSize.x, kFloorSize.y, nullptr);
}

void HelloWorld::addTowers4() {
  for (const Block& block : kTowers) createBlock(block.image, block.topLeft, true);
}

void HelloWorld::addTowerHints4() { addHints(kTowerHints); }

void HelloWorld::addSence4() {
  m_bEnemyDown4 = false;
  m_sharedOverrides = level04::tuning().shared;

  addDoor(kDoorAt);
  addTowerHero4(m_pSpyButton4);

  m_pEnemy4 = makeSp("level4/enemy4_daodi/1.png", kEnemySize, kEnemyAt, 2);
  crCircleB2bodyAction(m_pEnemyBody4, kEnemyAt.x, kEnemyAt.y, kEnemyDiameter, m_pEnemy4);
  m_pEnemy4->setUserData(&MYTRUE);

  addDeadlyFloor4();
  addTowers4();
  addTowerHints4();

  schedule([this](float dt) { startLevel4(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel4(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton4, hero)) return;
  // A knock-down during this step has already decided the level.
  if (m_bFinish) return;
  doorArrival(hero, kLevel, m_pSpyButton4, false);
}

void HelloWorld::beginContact4(b2Body* a, b2Body* b) {
  const bool onFloor = isPair(a, b, m_pSpyBody, m_pFloorBody);
  const bool intoEnemy = !m_bEnemyDown4 && isPair(a, b, m_pSpyBody, m_pEnemyBody4);
  if (onFloor || intoEnemy) knockDown(kLevel);

  // Every landing on the slab, bounces included, plays the fall again.
  if (isPair(a, b, m_pEnemyBody4, m_pFloorBody)) {
    enemyFall(m_pEnemyBody4, m_pEnemy4);
    m_bEnemyDown4 = true;
  }
}

void HelloWorld::onMoveButton4(MoveButton*) {}
