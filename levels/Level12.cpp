// Level 12: an enemy guards the door from a loose brick. Planks high up hold
// wedges and a heavy rock; dropping the rock onto the enemy knocks him over,
// and only then may the hero walk past him. The hero's step here pushes him
// down far less than in other levels (see clickSpyLevel1).
#include "levels/Level12Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 12;
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kHeroAt{72, 191.5f};
constexpr Vec2 kEnemyAt{701.5f, 165.5f};
constexpr Vec2 kRockAt{481.5f, 402};

// Top-left corners, y from the top of the screen: three crates under the
// hero, and the loose brick the enemy stands on.
constexpr Vec2 kCrateCorners[] = {{37, 518}, {134, 518}, {234, 518}};
constexpr Vec2 kEnemyBrickSize{93, 86};
constexpr Vec2 kEnemyBrickCorner{658, 522};

// Top-left corners, y from the top of the screen. The rock rests on the
// third.
constexpr Vec2 kPlankCorners[] = {{190, 439}, {311, 358}, {424, 282},
                                  {487, 355}, {542, 211}, {637, 283}};

constexpr Wedge kWedges[] = {
    {"xiepo.png", {151, 162.5f}, {{185, 202}, {185, 130}, {114, 130}}},
    {"xiepo.png", {274, 241.5f}, {{239, 209}, {309, 280}, {309, 209}}},
    {"xiepo.png", {387, 320.5f}, {{351, 287}, {421, 359}, {422, 287}}},
    // Mirrored: upright side on the left, falling to the right.
    {"xiepo2.png", {624, 468.5f}, {{589, 436}, {587, 506}, {660, 439}}},
};

// The planks to tap: the fifth and the sixth.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, {623.5f, 408.5f}},
    {"475.png", kPlankSize, {718.5f, 336.5f}},
};
}  // namespace

void HelloWorld::addSence12() {
  m_sharedOverrides = level12::tuning().shared;
  m_bEnemyDown12 = false;

  addCrates(kCrateCorners);
  addBox("1999.png", kEnemyBrickSize, kEnemyBrickCorner, true);

  addDoor(Vec2(776.5f, 207.5f));
  for (Vec2 corner : kPlankCorners) createBlock("475.png", corner, false);
  m_pSpyButton12 = addStandingHero(kHeroAt);

  m_pEnemy12 = makeSp("level12/enemy4_daodi/1.png", Vec2(177, 151), kEnemyAt, 2);
  crCircleB2bodyAction(m_pEnemyBody12, kEnemyAt.x, kEnemyAt.y, 80, m_pEnemy12);
  m_pEnemy12->setUserData(&MYTRUE);

  for (const Wedge& wedge : kWedges) addWedge(wedge, false);

  m_pRock12 = makeSp("level12/1899.png", Vec2(115, 90), kRockAt, 2);
  crCircleB2bodyAction(m_pRockBody12, kRockAt.x, kRockAt.y, 90, m_pRock12);
  m_pRock12->setUserData(&MYTRUE);

  addHints(kHints);
  schedule([this](float dt) { startLevel12(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel12(float dt) { walkToDoor10(dt, kLevel, m_pSpyButton12); }

void HelloWorld::beginContact12(b2Body* a, b2Body* b) {
  if (!m_bEnemyDown12 && isPair(a, b, m_pSpyBody, m_pEnemyBody12)) knockDown(kLevel);
  if (isPair(a, b, m_pRockBody12, m_pEnemyBody12)) {
    m_bEnemyDown12 = true;
    // Every blow of the rock plays the fall again; the fallen enemy keeps
    // following his body.
    setBodySprite(m_pEnemyBody12, enemyFall(m_pEnemyBody12, m_pEnemy12));
  }
}

void HelloWorld::onMoveButton12(MoveButton*) {}
