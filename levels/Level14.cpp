// Level 14: a fire burns in front of the door. High above the hero's way a
// bottle stands on a plank; tap the plank away while the hero stands below
// and he drinks it, then walks into the fire and relieves himself on it.
// Walking into the fire without having drunk burns him.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 14;
constexpr Vec2 kHeroAt{90, 186.5f};
// Top-left corners, y from the top of the screen.
constexpr Vec2 kCrateCorners[] = {{39, 519}, {143, 521}, {247, 518}};
constexpr Vec2 kBottleAt{329, 477};
constexpr Vec2 kBottleSize{30, 78};
constexpr Vec2 kFireAt{677, 171};
constexpr Vec2 kFireSize{154, 301};
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kPlankAt{383.5f, 417.5f};
// Where the hero should stand when the plank goes, and the plank to tap.
constexpr Picture kHints[] = {
    {"spy_walk/1.png", {76, 139}, {312, 194.5f}},
    {"475.png", kPlankSize, kPlankAt},
};
constexpr float kDrinkSeconds = 0.3f;
constexpr float kRelieveSeconds = 1;
constexpr float kFireFadeSeconds = 0.84f;
}  // namespace

void HelloWorld::addSence14() {
  m_bFireOut14 = false;

  addCrates(kCrateCorners);
  // The door stands on the ground, right of the fire.
  addDoor(Vec2(799.5f, 115.5f));
  m_pSpyButton14 = addStandingHero(kHeroAt);
  createBlock("475.png", Vec2(302, 202), false);

  m_pBottle14 = makeSp("543.png", kBottleSize, kBottleAt, 0);
  crRectB2bodyAction(m_pBottleBody14, kBottleAt.x, kBottleAt.y, kBottleSize.x, kBottleSize.y,
                     m_pBottle14);
  m_pBottle14->setUserData(&MYTRUE);

  m_bDrank14 = false;
  m_pFire14 = runAnimation(kFireAt, "fire1", kFireSize.x, kFireSize.y, 1, 29, 0.02f, -1, 0.22f);
  m_pFire14->setLocalZOrder(3);
  addHints(kHints);

  schedule([this](float dt) { startLevel14(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::reachFire14() {
  if (!m_bDrank14) {
    knockDown(kLevel);
    return;
  }
  delayDisplay(m_pSpy, kRelieveSeconds, true);
  runAnimation(m_pSpy->getPosition() + Vec2(87, -39), "level14/laniao", 350, 278, 1, 42, 0.02f, 1,
               0);
  // The fire stays in the layer, invisible and still burning, but harmless.
  m_pFire14->runAction(FadeOut::create(kFireFadeSeconds));
  m_bFireOut14 = true;
}

void HelloWorld::startLevel14(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton14, hero)) return;
  if (doorArrival(hero, kLevel, m_pSpyButton14, false)) return;
  if (m_bFireOut14 || !m_pFire14 || !m_pSpy) return;
  // The hero's test point is his picture's centre, not his body's.
  if (RectContainPt(m_pFire14->getPosition(), kFireSize, hero)) reachFire14();
}

void HelloWorld::drink14() {
  runAnimation(m_pSpy->getPosition() + Vec2(-14, 1), "level14/hesui", 113, 138, 1, 30, 0.01f, 1, 0);
  // The hero is hidden while the drinking animation plays over him.
  delayDisplay(m_pSpy, kDrinkSeconds, true);

  swapBodySprite(m_pBottleBody14, m_pBottle14, "543_result.png", Vec2(43, 77), 0);
  delayDisplay(m_pBottle14, kDrinkSeconds, true);
  m_bDrank14 = true;
}

void HelloWorld::beginContact14(b2Body* a, b2Body* b) {
  if (!m_bDrank14 && m_pSpy && m_pBottle14 && isPair(a, b, m_pSpyBody, m_pBottleBody14)) drink14();
}

void HelloWorld::onMoveButton14(MoveButton*) {}
