// Level 16: an armed woman guards the door. The hero must pick up the flower
// on the floor before he walks up to her; she takes it and lets him pass.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 16;
constexpr Vec2 kHeroAt{127, 102.5f};
constexpr float kHeroAboveBody = 35;
constexpr Vec2 kFlowerAt{323.5f, 57};
constexpr Vec2 kFlowerSize{119, 76};
constexpr Vec2 kGirlAt{710.5f, 116};
constexpr Vec2 kGirlSize{181, 170};
// How close the hero gets before the woman reacts to him.
constexpr float kGirlReach = 100;
}  // namespace

void HelloWorld::addSence16() {
  m_bFlowerTaken16 = false;
  m_bFlowerGiven16 = false;

  m_pDoor = makeSp("door1/1.png", Vec2(131, 171), Vec2(862.5f, 115.5f), 1);

  m_pSpy = makeSp("spy_walk/1.png", Vec2(76, 139), kHeroAt, 2);
  crCircleB2bodyAction(m_pSpyBody, kHeroAt.x, kHeroAt.y - kHeroAboveBody, 50, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);
  m_pSpyButton16 = makeTapArea("empty.png", Size(76, 139), kHeroAt, &HelloWorld::clickSpyLevel1, 3);

  m_pFlowerButton16 = makeTapArea("hua1.png", Size(kFlowerSize.x, kFlowerSize.y), kFlowerAt,
                                  &HelloWorld::clickHuaLevel16, 2);

  m_pGirl16 = makeSp("level16/nvkaiqiang/1.png", kGirlSize, kGirlAt, 2);

  m_vecHintSprites.push_back(makeSp("hua1.png", kFlowerSize, kFlowerAt, 0));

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

  Vec2 at = m_pSpy ? m_pSpy->getPosition() : kHeroAt;
  if (m_pSpy) m_pSpy->removeFromParentAndCleanup(true);
  m_pSpy = nullptr;
  m_pSpyButton16->setEnabled(false);
  m_pSpy = makeSp("MeDaoDi.png", Vec2(155, 137), at, 0);

  playEffect("medaodi.mp3");
  addFinishDialog(0);
}

void HelloWorld::womanTakesFlower16() {
  m_bFlowerGiven16 = true;
  m_pGirl16->removeFromParentAndCleanup(true);
  m_pGirl16 = makeSp("level16/nvnahua.png", kGirlSize, kGirlAt, 2);

  setBodySprite(m_pSpyBody, nullptr);
  Vec2 at = m_pSpy ? m_pSpy->getPosition() : kHeroAt;
  if (m_pSpy) m_pSpy->removeFromParentAndCleanup(true);
  // The hero stands still in the picture; his body keeps whatever motion it
  // has until he is tapped again.
  m_pSpy = makeSp("spy_walk/1.png", Vec2(76, 139), at, 2);
  setBodySprite(m_pSpyBody, m_pSpy);
}

void HelloWorld::beginContact16(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton16(MoveButton*) {}
