// Level 15: the hero starts on a row of crates; a ball bounces on a spring in
// the middle of the room and a gunman guards the door. The ball must knock
// the gunman out without ever touching the hero.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 15;
constexpr Vec2 kCrateSize{95, 90};
// Crates' top-left corners, y from the top of the screen. The last one rests
// high up on the tappable plank.
constexpr Vec2 kCrateTopLeft[] = {{39, 518}, {143, 521}, {247, 518}, {211, 230}};
constexpr Vec2 kHeroAt{90, 186.5f};
constexpr float kHeroAboveBody = 35;
constexpr Vec2 kBallAt{384.5f, 109.5f};
constexpr Vec2 kSpringAt{384.5f, 70.5f};
// The spring throws whatever ball centre lies in its whole picture, not just
// on its thin body.
constexpr Vec2 kSpringReach{49, 73};
constexpr Vec2 kGunmanAt{720, 98.5f};
constexpr Vec2 kGunmanSize{334, 295};
constexpr float kGunmanRange = 200;
constexpr float kMuzzleOffset = -200;
}  // namespace

void HelloWorld::addSence15() {
  m_bGunmanDown15 = false;

  createBlock("475.png", Vec2(176, 319), false);
  for (Vec2 topLeft : kCrateTopLeft) {
    Vec2 centre(topLeft.x + kCrateSize.x / 2, 640 - topLeft.y - kCrateSize.y / 2);
    Sprite* crate = makeSp("1769.png", kCrateSize, centre, 2);
    b2Body* body = nullptr;
    crRectB2bodyAction(body, centre.x, centre.y, kCrateSize.x, kCrateSize.y, crate);
    crate->setUserData(&MYTRUE);
  }

  m_pDoor = makeSp("door1/1.png", Vec2(131, 171), Vec2(799.5f, 115.5f), 1);

  m_pSpy = makeSp("spy_walk/1.png", Vec2(76, 139), kHeroAt, 2);
  crCircleB2bodyAction(m_pSpyBody, kHeroAt.x, kHeroAt.y - kHeroAboveBody, 50, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);
  m_pSpyButton15 = makeTapArea("empty.png", Size(76, 139), kHeroAt, &HelloWorld::clickSpyLevel1, 3);

  Sprite* ball = makeSp("level15/1902.png", Vec2(71, 71), kBallAt, 2);
  crCircleB2bodyAction(m_pBallBody15, kBallAt.x, kBallAt.y, 50, ball);

  Sprite* spring = runAnimation(kSpringAt, "level15/tanhuan", 49, 73, 1, 12, 0.03f, -1, 0);
  crRectB2body(m_pSpringBody15, kSpringAt.x, kSpringAt.y, 49, 10, spring);

  m_pGunman15 = makeSp("level15/kaiqiang/1.png", kGunmanSize, kGunmanAt, 2);
  crCircleB2body(m_pGunmanBody15, kGunmanAt.x, kGunmanAt.y, 80, m_pGunman15);
  m_pGunman15->setUserData(&MYFALSE);

  m_vecHintSprites.push_back(makeSp("475.png", Vec2(163, 41), Vec2(257.5f, 300.5f), 0));

  schedule([this](float dt) { startLevel15(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel15(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton15, hero)) return;
  // A contact in this step may already have ended the level.
  if (m_bFinish) return;
  if (doorArrival(hero, kLevel, m_pSpyButton15, false)) return;
  springThrow15();
  if (!m_bGunmanDown15 && m_pSpy && m_pGunman15 &&
      distance(m_pSpy->getPosition(), m_pGunman15->getPosition()) < kGunmanRange) {
    gunmanShoots15();
  }
}

void HelloWorld::springThrow15() {
  if (!m_pBallBody15 || !m_pSpringBody15 || m_pBallBody15->GetType() == b2_staticBody) return;
  const float ptm = getPTM_RATIO();
  const b2Vec2& ball = m_pBallBody15->GetPosition();
  const b2Vec2& spring = m_pSpringBody15->GetPosition();
  if (!RectContainPt(Vec2(spring.x * ptm, spring.y * ptm), kSpringReach,
                     Vec2(ball.x * ptm, ball.y * ptm))) {
    return;
  }
  // The throw is half the ball's mass in metres per second: a heavy ball
  // flies high.
  m_pBallBody15->SetLinearVelocity(b2Vec2(0, 0.5f * m_pBallBody15->GetMass()));
}

void HelloWorld::gunmanShoots15() {
  setBodySprite(m_pSpyBody, nullptr);
  setBodySprite(m_pGunmanBody15, nullptr);
  unschedule(tickKey(kLevel));

  Vec2 gunAt = m_pGunman15->getPosition();
  runAnimation(gunAt + Vec2(kMuzzleOffset, 0), "level2/baoza1", 334, 295, 1, 16, 0.02f, 1, 0);
  playEffect("baoza.mp3");

  Vec2 heroAt = m_pSpy->getPosition();
  m_pSpy->removeFromParentAndCleanup(true);
  m_pSpy = makeSp("MeDaoDi.png", Vec2(155, 137), heroAt, 2);

  m_pGunman15->removeFromParentAndCleanup(true);
  m_pGunman15 = runAnimation(gunAt, "level2/kaiqiang", 334, 295, 1, 3, 0.03f, 1, 0);

  playEffect("medaodi.mp3");
  addFinishDialog(0);
}

void HelloWorld::gunmanKnockedOut15() {
  m_bGunmanDown15 = true;
  setBodySprite(m_pGunmanBody15, nullptr);
  Vec2 at = m_pGunman15 ? m_pGunman15->getPosition() : kGunmanAt;
  if (m_pGunman15) m_pGunman15->removeFromParentAndCleanup(true);
  m_pGunman15 = makeSp("level15/kaiqiang_result.png", kGunmanSize, at, 2);
  setBodySprite(m_pGunmanBody15, m_pGunman15);
  // Disabling a body destroys its contacts, the one being reported among
  // them: wait for the world step to return.
  b2Body* gunman = m_pGunmanBody15;
  afterWorldStep([gunman] { gunman->SetEnabled(false); });
}

void HelloWorld::beginContact15(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pSpyBody, m_pBallBody15)) knockDown(kLevel);
  if (!m_bGunmanDown15 && isPair(a, b, m_pGunmanBody15, m_pBallBody15)) gunmanKnockedOut15();
}

void HelloWorld::onMoveButton15(MoveButton*) {}
