// Level 16: an armed woman guards the door. The hero must pick up the flower
// on the floor before he walks up to her; she takes it and lets him pass.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 16;
constexpr Vec2 kHeroAt{127, 102.5f};
constexpr Vec2 kFlowerAt{323.5f, 57};
constexpr Vec2 kFlowerSize{119, 76};
constexpr Vec2 kGirlAt{710.5f, 116};
constexpr Vec2 kGirlSize{181, 170};
// How close the hero gets before the woman reacts to him.
constexpr float kGirlReach = 100;

// Pick up the flower.
constexpr Picture kHints[] = {{"hua1.png", kFlowerSize, kFlowerAt}};
}  // namespace

void HelloWorld::addSence16() {
  m_bFlowerTaken16 = false;
  m_bFlowerGiven16 = false;

  addDoor(Vec2(862.5f, 115.5f));

  m_pSpyButton16 = addStandingHero(kHeroAt);

  m_pFlowerButton16 = makeTapArea("hua1.png", Size(kFlowerSize.x, kFlowerSize.y), kFlowerAt,
                                  &HelloWorld::clickHuaLevel16, 2);

  m_pGirl16 = makeSp("level16/nvkaiqiang/1.png", kGirlSize, kGirlAt, 2);

  addHints(kHints);

  schedule([this](float dt) { startLevel16(dt); }, tickKey(kLevel), 0.01f);
}

HelloWorld::Sprite* HelloWorld::heroWalkAnimation16(Vec2 at) {
  if (!m_bFlowerTaken16 || m_bFlowerGiven16) return nullptr;
  return runAnimation(at, "level16/nahuapao", 102, 139, 1, 12, 0.03f, -1, 0);
}

void HelloWorld::clickHuaLevel16(Ref*, ControlEvent) {
  if (m_bFinish || m_bFlowerTaken16) return;
  m_bFlowerTaken16 = true;
  setBodySprite(m_pSpyBody, nullptr);
  Vec2 at = m_pSpy ? m_pSpy->getPosition() : kHeroAt;
  if (m_pSpy) m_pSpy->removeFromParentAndCleanup(true);
  m_pSpy = heroWalkAnimation16(at);
  setBodySprite(m_pSpyBody, m_pSpy);
}

void HelloWorld::startLevel16(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton16, hero)) return;
  if (doorArrival(hero, kLevel, m_pSpyButton16, false)) return;
  if (!m_pGirl16 || distance(hero, m_pGirl16->getPosition()) >= kGirlReach) return;
  if (!m_bFlowerTaken16) {
    womanShoots16();
  } else if (!m_bFlowerGiven16) {
    womanTakesFlower16();
  }
}

void HelloWorld::womanShoots16() {
  setBodySprite(m_pSpyBody, nullptr);
  unschedule(tickKey(kLevel));
  runAnimation(m_pGirl16->getPosition(), "level16/nvkaiqiang", 181, 170, 1, 21, 0.02f, 1, 0);
  m_pGirl16->removeFromParentAndCleanup(true);
  m_pGirl16 = nullptr;

  m_pSpyButton16->setEnabled(false);
  layHeroDown(0, kHeroAt);

  playEffect("medaodi.mp3");
  addFinishDialog(0);
}

void HelloWorld::womanTakesFlower16() {
  m_bFlowerGiven16 = true;
  m_pGirl16 = swapSprite(m_pGirl16, "level16/nvnahua.png", kGirlSize, kGirlAt, 2);

  // The hero stands still in the picture; his body keeps whatever motion it
  // has until he is tapped again.
  swapBodySprite(m_pSpyBody, m_pSpy, "spy_walk/1.png", Vec2(76, 139), 2, kHeroAt);
}

void HelloWorld::beginContact16(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton16(MoveButton*) {}
