// Level 15: the hero starts on a row of crates; a ball bounces on a spring in
// the middle of the room and a gunman guards the door. The ball must knock
// the gunman out without ever touching the hero.
#include "levels/Level15Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 15;
// Crates' top-left corners, y from the top of the screen. The last one rests
// high up on the tappable plank.
constexpr Vec2 kCrateTopLeft[] = {{39, 518}, {143, 521}, {247, 518}, {211, 230}};
constexpr Vec2 kHeroAt{90, 186.5f};
constexpr Vec2 kBallAt{384.5f, 109.5f};
constexpr Vec2 kSpringAt{384.5f, 70.5f};
// The spring throws whatever ball centre lies in its whole picture, not just
// on its thin body.
constexpr Vec2 kSpringReach{49, 73};
constexpr Vec2 kGunmanAt{720, 98.5f};
constexpr Vec2 kGunmanSize{334, 295};
constexpr float kGunmanRange = 200;
constexpr float kMuzzleOffset = -200;

// Tap the plank.
constexpr Picture kHints[] = {{"475.png", {163, 41}, {257.5f, 300.5f}}};
}  // namespace

void HelloWorld::addSence15() {
  m_bGunmanDown15 = false;
  m_sharedOverrides = level15::tuning().shared;

  createBlock("475.png", Vec2(176, 319), false);
  addCrates(kCrateTopLeft);

  addDoor(Vec2(799.5f, 115.5f));

  m_pSpyButton15 = addStandingHero(kHeroAt);

  Sprite* ball = makeSp("level15/1902.png", Vec2(71, 71), kBallAt, 2);
  crCircleB2bodyAction(m_pBallBody15, kBallAt.x, kBallAt.y, 50, ball);

  Sprite* spring = runAnimation(kSpringAt, "level15/tanhuan", 49, 73, 1, 12, 0.03f, -1, 0);
  crRectB2body(m_pSpringBody15, kSpringAt.x, kSpringAt.y, 49, 10, spring);

  m_pGunman15 = makeSp("level15/kaiqiang/1.png", kGunmanSize, kGunmanAt, 2);
  crCircleB2body(m_pGunmanBody15, kGunmanAt.x, kGunmanAt.y, 80, m_pGunman15);
  m_pGunman15->setUserData(&MYFALSE);

  addHints(kHints);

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

  explosion(m_pGunman15->getPosition() + Vec2(kMuzzleOffset, 0), 0);
  playEffect("baoza.mp3");

  layHeroDown(2);
  // The gunman of level 2 fires the same way.
  animateInPlace(m_pGunman15, "level2/kaiqiang", kGunmanSize, 3, 0.03f, 1);

  playEffect("medaodi.mp3");
  addFinishDialog(0);
}

void HelloWorld::gunmanKnockedOut15() {
  m_bGunmanDown15 = true;
  swapBodySprite(m_pGunmanBody15, m_pGunman15, "level15/kaiqiang_result.png", kGunmanSize, 2,
                 kGunmanAt);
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
