// Level 20: shoot the henchman, then knock the boss's own bullets back at him
// without hitting the girl behind him.
#include <algorithm>
#include <cmath>

#include "levels/Level20Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 20;
constexpr int kBullets = 10;
constexpr float kBossAboveBody = 60;
constexpr Vec2 kGirlSize{56, 134};
constexpr Vec2 kHenchmanSize{207, 152};
constexpr Vec2 kKnockBackReach{116, 109};
// Covers x 767 to 819 and y 128 to 268. Its right edge meets the left edge of the girl's picture
// at home: 847 less half of 56.
constexpr Rect kInFrontOfGirl{767, 128, 52, 140};
constexpr Vec2 kBulletStart{697, 236};
// Crates' top-left corners from the top of the screen.
constexpr Vec2 kCrates[] = {{40, 518}, {367, 525}, {622, 519}, {726, 521}, {828, 516}};
// The slope in front of the hero.
constexpr Wedge kSlope{"xiepo.png", {169, 68.5f}, {{202, 105}, {202, 38}, {131, 36}}};

// A sideways push worth `speed` metres per second, at the centre of mass.
void push(b2Body* body, float speed) {
  // An impulse of speed times mass changes the velocity by exactly `speed`, whatever the body
  // weighs. It adds to the present motion, and a null or non-dynamic body is left alone.
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->SetAwake(true);
  body->ApplyLinearImpulse(b2Vec2(speed * body->GetMass(), 0), body->GetWorldCenter(), true);
}

// Throws a knocked bullet back so that it crosses to the boss at `speed` and
// falls onto his body as it gets there.
void throwBack(b2Body* bullet, const b2Body* boss, const b2World& world, float speed) {
  // Replaces the bullet's velocity rather than adding to it, and takes the boss as standing still.
  // `speed` must be above zero.
  if (bullet->GetType() != b2_dynamicBody) return;
  constexpr float kShortestFlight = 0.05f;  // seconds, for a bullet right at him
  const b2Vec2 to = boss->GetPosition() - bullet->GetPosition();
  // The lower limit also keeps the divisions below away from zero. With 0.1 m to cross at 10 m/s
  // the flight would last 0.01 s; it is raised to 0.05 s, and the bullet crosses at 2 m/s instead.
  const float flight = std::max(std::abs(to.x) / speed, kShortestFlight);
  const float fall = -world.GetGravity().y * bullet->GetGravityScale();
  bullet->SetAwake(true);
  // The second term makes up for the drop on the way. For a boss 4 m away and 1 m higher, at 20
  // m/s and a fall of 10 m/s², the flight is 0.2 s and the upward speed 5 + 1 = 6 m/s: 1.2 m of
  // rise less 0.2 m of drop gives 1 m.
  bullet->SetLinearVelocity(b2Vec2(to.x / flight, to.y / flight + fall * flight / 2));
}
}  // namespace

void HelloWorld::addSence20() {
  m_bBossDown20 = false;
  m_bSpyDown20 = false;
  m_pHitBlast20 = nullptr;
  m_pShotBlast20 = nullptr;
  m_pBossShot20 = nullptr;
  m_pBossShotBody20 = nullptr;
  m_nBullets = kBullets;

  addBulletCounter(kBullets, Vec2(130, 564.5f));
  addCrates(kCrates);

  m_pSpy = makeSp("spy_kaiqiang/1.png", Vec2(114, 139), Vec2(100, 192.5f), 2);
  crCircleB2bodyAction(m_pSpyBody, 100, 192.5f, 110, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);
  m_pSpyButton20 =
      makeTapArea("empty.png", Size(114, 139), Vec2(100, 192.5f), &HelloWorld::clickSpyLevel1, 3);

  m_pAim20 = addCrosshair(&HelloWorld::clickMiaoZun20);

  createBlock("475.png", Vec2(206, 525), false);
  createBlock("475.png", Vec2(461, 522), false);

  addWedge(kSlope, false);

  m_pBoss20 = makeSp("level20/boss_kaiqiang/1.png", Vec2(223, 143), Vec2(745.5f, 194.5f), 2);
  m_pGirl20 = makeSp("level20/girl.png", Vec2(56, 134), Vec2(847, 192), 2);
  // Her home place, to which onMoveButton20 returns her.
  m_posGirl20 = m_pGirl20->getPosition();
  crCircleB2bodyAction(m_pBossBody20, 745.5f, 194.5f, 30, m_pBoss20);

  m_pHenchman20 = runAnimation(Vec2(670.5f, 178), "level20/lan_pao", 207, 152, 1, 12, 0.02f, -1, 0);
  m_pHenchman20->setLocalZOrder(2);
  crCircleB2bodyAction(m_pHenchmanBody20, 670.5f, 178, 120, m_pHenchman20);
  m_pHenchman20->setUserData(&MYFALSE);
  push(m_pHenchmanBody20, -3 * 5);

  schedule([this](float dt) { startLevel20(dt); }, tickKey(kLevel), 0.01f);
}

// Clears away the spent bullet before making a new one, so at most one exists. beginContact20
// could only hide it, since Box2D allows no body to be destroyed during a world step.
void HelloWorld::bossFires20() {
  if (m_pBossShotBody20) setBodySprite(m_pBossShotBody20, nullptr);
  if (m_pBossShot20) m_pBossShot20->removeFromParentAndCleanup(true);
  if (m_pBossShotBody20) m_pB2World->DestroyBody(m_pBossShotBody20);
  m_pBossShot20 = nullptr;
  m_pBossShotBody20 = nullptr;

  // The body is unlinked while animateInPlace works on the picture, then linked to whatever
  // m_pBoss20 holds afterwards.
  setBodySprite(m_pBossBody20, nullptr);
  animateInPlace(m_pBoss20, "level20/boss_kaiqiang", Vec2(223, 143), 21, 0.01f, 1)
      ->setLocalZOrder(2);
  setBodySprite(m_pBossBody20, m_pBoss20);

  m_pBossShot20 = makeSp("level20/zidan.png", Vec2(82, 24), kBulletStart, 3);
  crRectB2bodyAction(m_pBossShotBody20, kBulletStart.x, kBulletStart.y, 82, 24, m_pBossShot20);
  m_pBossShot20->setUserData(&MYTRUE);
  push(m_pBossShotBody20, 3 * -5);
}

void HelloWorld::startLevel20(float dt) {
  if (!m_pB2World && !m_pSpyBody) return;
  startPublic(dt);
  if (!m_pB2World || !m_pSpyBody) return;
  const float ptm = getPTM_RATIO();
  Vec2 hero(m_pSpyBody->GetPosition().x * ptm, m_pSpyBody->GetPosition().y * ptm);
  if (m_pSpy) m_pSpy->setPosition(hero);
  m_pSpyButton20->setPosition(hero);
  // Added afresh each tick, so it relies on startPublic having just put the picture back on its
  // body; without that the boss would climb 60 points a tick.
  if (m_pBoss20) m_pBoss20->setPosition(m_pBoss20->getPosition() + Vec2(0, kBossAboveBody));

  // The boss holds his fire until the henchman is shot. After that the bullet's visibility paces
  // him: beginContact20 hides it at its first touch, and the next tick fires another.
  if (m_bBossDown20 || m_bSpyDown20 || m_pHenchman20) return;
  if (m_pBossShot20 && m_pBossShot20->isVisible()) return;  // a bullet is still flying
  bossFires20();
}

// Counts its own bullets instead of calling fireBullet, which draws a blast for each shot; here a
// shot that knocks the boss's bullet back returns without one.
void HelloWorld::clickMiaoZun20(Ref*, ControlEvent) {
  if (m_bFinish || m_nBullets <= 0) return;
  --m_nBullets;
  addNumberToScreen(m_nBullets, m_pBulletLabel->getPosition(), Color3B{255, 255, 255},
                    m_pBulletLabel);
  playEffect("shot.mp3");

  Vec2 aim = m_pAim20->getPosition();
  // Uses where she is now, which may be under the crosshair: see onMoveButton20. The rest of the
  // shot still runs.
  if (RectContainPt(m_pGirl20->getPosition(), kGirlSize, aim)) addFinishDialog(0);

  if (m_pHenchman20 && RectContainPt(m_pHenchman20->getPosition(), kHenchmanSize, aim)) {
    m_pB2World->DestroyBody(m_pHenchmanBody20);
    m_pHenchman20->removeFromParentAndCleanup(true);
    // The null is the signal for startLevel20 to let the boss fire, and it ends the henchman's
    // contact test.
    m_pHenchman20 = nullptr;
    m_pHenchmanBody20 = nullptr;
  }

  // The box lies around the aim point, not the bullet, so a near miss counts: the bullet's centre
  // may be up to 58 points to either side and 54.5 above or below.
  if (m_pBossShot20 && m_pBossShotBody20 && m_pBossShot20->isVisible() &&
      RectContainPt(aim, kKnockBackReach, m_pBossShot20->getPosition())) {
    const level20::Tuning& tuning = level20::tuning();
    if (tuning.knockBackAimsAtBoss && m_pBossBody20) {
      throwBack(m_pBossShotBody20, m_pBossBody20, *m_pB2World, tuning.knockBackSpeed);
    } else {
      // Adds to the bullet's flight instead of replacing it: at 15 m/s to the left, a push of 20
      // would leave it only 5 m/s to the right.
      push(m_pBossShotBody20, tuning.knockBackSpeed);
    }
    return;
  }

  if (m_pShotBlast20) m_pShotBlast20->removeFromParentAndCleanup(true);
  m_pShotBlast20 = explosion(aim, 0);
  m_pShotBlast20->setLocalZOrder(4);
  playEffect("baoza.mp3");
}

// Runs inside the world step, so bodies are only unlinked from their pictures here, never
// destroyed. The block that hides the bullet must stay last, because the hero's test needs it
// still visible.
void HelloWorld::beginContact20(b2Body* a, b2Body* b) {
  if (m_pBossShot20 && m_pBossShot20->isVisible() && isPair(a, b, m_pSpyBody, m_pBossShotBody20)) {
    m_bSpyDown20 = true;
    knockDown(kLevel);
  }
  if (!m_bSpyDown20 && m_pHenchman20 && isPair(a, b, m_pSpyBody, m_pHenchmanBody20)) {
    m_bSpyDown20 = true;
    knockDown(kLevel);
  }
  if (!m_bBossDown20 && isPair(a, b, m_pBossBody20, m_pBossShotBody20)) {
    m_bBossDown20 = true;
    setBodySprite(m_pBossBody20, nullptr);
    if (m_pBoss20) m_pBoss20->removeFromParentAndCleanup(true);
    m_pBoss20 = nullptr;
    addSucDialog();
  }
  // Whatever the bullet touches spends it, a crate as much as the boss or the hero.
  if (m_pBossShotBody20 && (a == m_pBossShotBody20 || b == m_pBossShotBody20)) {
    if (m_pHitBlast20) m_pHitBlast20->removeFromParentAndCleanup(true);
    m_pHitBlast20 = explosion(m_pBossShot20->getPosition(), 0.74f);
    m_pHitBlast20->setLocalZOrder(4);
    m_pBossShot20->setVisible(false);
    setBodySprite(m_pBossShotBody20, nullptr);
    playEffect("baoza.mp3");
  }
}

// While the boss stands, dragging the crosshair into the strip in front of the girl brings her
// under it, so a shot fired there hits her and loses the level. Once he is down, the next drag
// sends her home.
void HelloWorld::onMoveButton20(MoveButton* button) {
  if (button != m_pAim20) return;
  if (!m_bBossDown20 && kInFrontOfGirl.containsPoint(m_pAim20->getPosition())) {
    m_pGirl20->setPosition(m_pAim20->getPosition());
    m_pGirl20->setLocalZOrder(3);
  } else {
    m_pGirl20->setPosition(m_posGirl20);
  }
}
