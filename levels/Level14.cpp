// Level 14: a fire burns in front of the door. High above the hero's way a
// bottle stands on a plank; tap the plank away while the hero stands below
// and he drinks it, then walks into the fire and relieves himself on it.
// Walking into the fire without having drunk burns him.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 14;
constexpr Vec2 kHeroAt{90, 186.5f};
constexpr Vec2 kBottleAt{329, 477};
constexpr Vec2 kBottleSize{30, 78};
constexpr Vec2 kFireAt{677, 171};
constexpr Vec2 kFireSize{154, 301};
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kPlankAt{383.5f, 417.5f};
// Where the hero should stand when the plank goes.
constexpr Vec2 kHintHeroAt{312, 194.5f};
constexpr float kDrinkSeconds = 0.3f;
constexpr float kRelieveSeconds = 1;
constexpr float kFireFadeSeconds = 0.84f;
}  // namespace

void HelloWorld::addSence14() {
  m_bFireOut14 = false;

  addFloorBricks10({{39, 519}, {143, 521}, {247, 518}}, true);
  // The door stands on the ground, right of the fire.
  m_pDoor = makeSp("door1/1.png", Vec2(131, 171), Vec2(799.5f, 115.5f), 1);
  m_pSpyButton14 = addStandingHero10(kHeroAt);
  createBlock("475.png", Vec2(302, 202), false);

  m_pBottle14 = makeSp("543.png", kBottleSize, kBottleAt, 0);
  crRectB2bodyAction(m_pBottleBody14, kBottleAt.x, kBottleAt.y, kBottleSize.x, kBottleSize.y,
                     m_pBottle14);
  m_pBottle14->setUserData(&MYTRUE);

  m_bDrank14 = false;
  m_pFire14 = runAnimation(kFireAt, "fire1", kFireSize.x, kFireSize.y, 1, 29, 0.02f, -1, 0.22f);
  m_pFire14->setLocalZOrder(3);
  addHint10("spy_walk/1.png", Vec2(76, 139), kHintHeroAt);
  addHint10("475.png", kPlankSize, kPlankAt);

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

  setBodySprite(m_pBottleBody14, nullptr);
  Vec2 at = m_pBottle14->getPosition();
  m_pBottle14->removeFromParentAndCleanup(true);
  m_pBottle14 = makeSp("543_result.png", Vec2(43, 77), at, 0);
  delayDisplay(m_pBottle14, kDrinkSeconds, true);
  setBodySprite(m_pBottleBody14, m_pBottle14);
  m_bDrank14 = true;
}

void HelloWorld::beginContact14(b2Body* a, b2Body* b) {
  if (!m_bDrank14 && m_pSpy && m_pBottle14 && isPair(a, b, m_pSpyBody, m_pBottleBody14)) drink14();
}

void HelloWorld::onMoveButton14(MoveButton*) {}
