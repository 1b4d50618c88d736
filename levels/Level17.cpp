// Level 17: a dark room. With the light on, a banknote on a brick lures the
// guard away from under the hero; the guard leaves a gun, the gun leaves the
// guard shot and a key, and the key opens the way to the door.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 17;
constexpr Vec2 kHeroSize{76, 139};
constexpr Vec2 kHeroAt{161, 416.5f};
constexpr Vec2 kSwitchSize{77, 204};
constexpr Vec2 kSwitchAt{338.5f, 485};
constexpr Vec2 kGuardAt{252, 98};
constexpr Vec2 kMoneyAt{380, 321.5f};
constexpr Vec2 kKeyholeSize{41, 147};
constexpr Vec2 kKeyholeAt{649.5f, 106.5f};
constexpr Vec2 kGunAt{300.5f, 46.5f};
constexpr Vec2 kKeyAt{436, 50};
// Below this height the banknote lies on the floor, and the guard sees it.
constexpr float kMoneyOnFloorY = 100;
// The guard's push towards the money, in metres per second each tick.
constexpr float kGuardRunGain = 3 * 0.125f;
constexpr float kHeroReappears = 0.84f;
constexpr float kKeyShows = 1.6f;

// The room in the dark, and what its switch lights.
constexpr DarkRoom kRoom{
    .darkness = "level17/darkbackground.png",
    .switchOff = {"level17/diandengkaiguan/1.png", kSwitchSize, kSwitchAt, 2},
    .switchThrown = FrameRun{"level17/diandengkaiguan", 16},
    .lampOff = {"level17/dianden/1.png", {52, 260}, {487, 476}, 3},
    .lampOn = {"level17/dianden/2.png", {57, 268}, {489.5f, 472}, 3},
    .heroSize = kHeroSize,
    .heroAt = kHeroAt,
    .doorAt = {836.5f, 118.5f},
};

// Shown by the hint button: first the switch, then the brick under the money.
constexpr Picture kHints[] = {
    {"level17/diandengkaiguan/1.png", kSwitchSize, kSwitchAt},
    {"brick.png", {33, 37}, {379.5f, 287.5f}},
};

// The plank under the hero and the brick under the banknote.
constexpr Block kBlocks[] = {{"475.png", {53, 293}}, {"brick.png", {363, 334}}};

}  // namespace

const DarkRoom& HelloWorld::darkRoom17() { return kRoom; }

void HelloWorld::addSence17() {
  m_bEnemyRunning17 = false;
  m_bMoneyTaken17 = false;

  addDarkRoom(kRoom, &HelloWorld::clickDengKaiGuanLevel17, m_pSwitch17, m_pSwitchButton17,
              m_pLamp17);

  addHints(kHints);
  // Nothing runs until the light is on.
}

void HelloWorld::clickDengKaiGuanLevel17(Ref* sender, ControlEvent) {
  if (!lightDarkRoom(sender, kRoom, m_pSwitch17, m_pLamp17, m_pSpyButton17)) return;

  m_pEnemy17 = makeSp("level17/enemy17.png", Vec2(106, 130), kGuardAt, 2);
  crCircleB2bodyAction(m_pEnemyBody17, kGuardAt.x, kGuardAt.y, 130, m_pEnemy17);
  m_pEnemy17->setUserData(&MYFALSE);

  for (const Block& block : kBlocks) createBlock(block.image, block.topLeft, false);

  m_pMoney17 = makeSp("level17/2099.png", Vec2(66, 33), kMoneyAt, 2);
  crCircleB2bodyAction(m_pMoneyBody17, kMoneyAt.x, kMoneyAt.y, 33, m_pMoney17);
  m_pMoney17->setUserData(&MYFALSE);

  // The keyhole only marks where the key goes; its barrier is a body of its
  // own.
  m_pKeyhole17 =
      makeTapArea("level17/yaoshikong.png", sizeOf(kKeyholeSize), kKeyholeAt, nullptr, 0);
  crRectB2body(m_pKeyholeBody17, kKeyholeAt.x, kKeyholeAt.y, kKeyholeSize.x, kKeyholeSize.y,
               nullptr);

  schedule([this](float dt) { startLevel17(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel17(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton17, hero)) return;
  // A contact in this step may already have ended the level.
  if (m_bFinish) return;
  if (!m_bMoneyTaken17 && m_pMoney17 && m_pMoney17->getPositionY() < kMoneyOnFloorY) {
    guardChasesMoney17();
  }
  doorArrival(hero, kLevel, m_pSpyButton17, false);
}

void HelloWorld::guardChasesMoney17() {
  if (!m_pEnemyBody17) return;
  if (m_pEnemyBody17->GetType() == b2_dynamicBody) {
    float mass = m_pEnemyBody17->GetMass();
    m_pEnemyBody17->ApplyLinearImpulse(b2Vec2(kGuardRunGain * mass, 0),
                                       m_pEnemyBody17->GetWorldCenter(), true);
  }
  if (m_bEnemyRunning17) return;
  m_bEnemyRunning17 = true;
  setBodySprite(m_pEnemyBody17, nullptr);
  animateInPlace(m_pEnemy17, "level17/enemy17_run", Vec2(125, 149), 12, 0.03f, -1)
      ->setLocalZOrder(2);
  setBodySprite(m_pEnemyBody17, m_pEnemy17);
}

void HelloWorld::guardTakesMoney17() {
  m_bMoneyTaken17 = true;
  // The banknote's body stays on the floor, without a picture.
  setBodySprite(m_pMoneyBody17, nullptr);
  if (m_pMoney17) m_pMoney17->removeFromParentAndCleanup(true);
  m_pMoney17 = nullptr;

  swapBodySprite(m_pEnemyBody17, m_pEnemy17, "level17/naqian_bei_kaiqiang/1.png", Vec2(210, 164), 2,
                 kGuardAt);

  // Sized here rather than by its picture, so a broken picture still drags.
  m_pGun17 = MoveButton::create("level17/qiang17.png", Rect(0, 0, 72, 40), kGunAt, 2);
}

void HelloWorld::beginContact17(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pSpyBody, m_pEnemyBody17)) knockDown(kLevel);
  if (!m_bMoneyTaken17 && isPair(a, b, m_pEnemyBody17, m_pMoneyBody17)) guardTakesMoney17();
}

void HelloWorld::heroShootsGuard17() {
  // The hero is busy firing for a moment: taps on him are refused until he
  // shows again.
  delayDisplay(m_pSpy, kHeroReappears, true);
  runAnimation(m_pSpy->getPosition(), "level17/spy17_kaiqiang", 161, 128, 1, 20, 0.02f, 1, 0);
  Vec2 guardAt = m_pEnemy17 ? m_pEnemy17->getPosition() : kGuardAt;
  runAnimation(guardAt, "level17/naqian_bei_kaiqiang", 210, 164, 1, 60, 0.02f, 1, 0.4f);

  if (m_pEnemyBody17) m_pB2World->DestroyBody(m_pEnemyBody17);
  m_pEnemyBody17 = nullptr;
  if (m_pEnemy17) m_pEnemy17->removeFromParentAndCleanup(true);
  m_pEnemy17 = nullptr;

  m_pGun17->setVisible(false);

  m_pKey17 = MoveButton::create("level17/yaosi.png", Rect(0, 0, 64, 32), kKeyAt, 2);
  m_pKey17->setLocalZOrder(2);
  m_pKey17->setOpacity(0);
  m_pKey17->runAction(Sequence::create(DelayTime::create(kKeyShows), FadeIn::create(0)));

  playEffect("shot.mp3");
}

void HelloWorld::openKeyhole17() {
  m_pKey17->setVisible(false);
  if (m_pKeyholeBody17) m_pB2World->DestroyBody(m_pKeyholeBody17);
  m_pKeyholeBody17 = nullptr;
  m_pKeyhole17->setVisible(false);
  playEffect("opendoor.mp3");
}

void HelloWorld::onMoveButton17(MoveButton* button) {
  // A used gun or key is hidden, and is matched no more.
  if (m_bFinish || !button || !button->isVisible()) return;
  if (button == m_pGun17 && m_pSpy &&
      RectContainPt(m_pSpy->getPosition(), kHeroSize, button->getPosition())) {
    heroShootsGuard17();
  }
  if (button == m_pKey17 && m_pKeyhole17) {
    Size size = m_pKeyhole17->getBackgroundSprite()->getContentSize();
    if (RectContainPt(m_pKeyhole17->getPosition(), Vec2(size.width, size.height),
                      button->getPosition())) {
      openKeyhole17();
    }
  }
}
