// Level 10: the hero must get over a wide gap in the floor. A wedge rests on
// a plank above the gap's left edge; tapping the plank away drops it, and the
// loose bricks, the wedge and the round enemy beyond the gap all move. Touching
// the enemy knocks the hero down.
//
// The tick shared with levels 11 and 12 is here as well.
#include "levels/Level10Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 10;
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kHeroAt{76, 191.5f};
constexpr Vec2 kEnemyAt{592.5f, 170.5f};
constexpr Vec2 kPlankAt{292.5f, 322.5f};

// Top-left corners, y from the top of the screen: the floor with its gap.
constexpr Vec2 kCrateCorners[] = {{32, 518},  {131, 518}, {242, 518}, {534, 518},
                                  {634, 518}, {735, 518}, {834, 518}};

// A wedge rising to the right, resting on the plank.
constexpr Wedge kSlope{"xiepo.png", {293, 381.5f}, {{257, 349}, {330, 421}, {330, 349}}};

// Tap the plank.
constexpr Picture kHints[] = {{"475.png", kPlankSize, kPlankAt}};
}  // namespace

void HelloWorld::walkToDoor10(float dt, int level, PaintButton* heroTapArea) {
  Vec2 hero;
  if (!heroTickBegin(dt, heroTapArea, hero)) return;
  doorArrival(hero, level, heroTapArea, false);
}

void HelloWorld::addSence10() {
  m_sharedOverrides = level10::tuning().shared;
  addCrates(kCrateCorners);
  addDoor(Vec2(776.5f, 207.5f));
  createBlock("475.png", Vec2(211, 297), false);
  m_pSpyButton10 = addStandingHero(kHeroAt);

  m_pEnemy10 = makeSp("level10/enemy4_daodi/1.png", Vec2(177, 151), kEnemyAt, 2);
  crCircleB2bodyAction(m_pEnemyBody10, kEnemyAt.x, kEnemyAt.y, 80, m_pEnemy10);
  m_pEnemy10->setUserData(&MYTRUE);

  m_pSlope10 = addWedge(kSlope, true);

  addHints(kHints);
  schedule([this](float dt) { startLevel10(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel10(float dt) { walkToDoor10(dt, kLevel, m_pSpyButton10); }

void HelloWorld::beginContact10(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pSpyBody, m_pEnemyBody10)) knockDown(kLevel);
}

void HelloWorld::onMoveButton10(MoveButton*) {}
