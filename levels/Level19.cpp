// Level 19: walk the armed hero down into the dip between two slopes, then
// shoot the enemy vehicle and both its wheels before a gunman sees him.
#include "levels/Level19Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 19;
constexpr int kBullets = 5;
// Measured between picture centres. The first gunman stands at x 613, so a hero at x 384, the far
// end of the firing area in startLevel19, is still at least 229 points away and unseen.
constexpr float kGunmanRange = 220;
constexpr Vec2 kGunmanSize{146, 131};
constexpr Vec2 kWheelSize{50, 50};
constexpr Vec2 kCarSize{252, 123};
// Crates' top-left x, all with top 518 from the top of the screen.
constexpr float kCrateLeft[] = {40, 139, 238, 338, 440, 543, 647, 752, 852};
constexpr float kCrateTop = 518;

// The slopes either side of the dip.
constexpr Wedge kSlopes[] = {
    {"xiepo.png", {186, 160.5f}, {{221, 199}, {221, 126}, {152, 126}}},
    {"xiepo2.png", {422, 158.5f}, {{387, 197}, {388, 125}, {458, 126}}},
};

// The firing spot in the dip, then the two wheels.
constexpr Picture kHints[] = {
    {"spy_kaiqiang/1.png", {114, 139}, {312, 191.5f}, 0},
    {"level19/1915.png", {50, 50}, {722, 147}, 2},
    {"level19/1915.png", {50, 50}, {881, 148}, 2},
};
}  // namespace

void HelloWorld::addSence19() {
  m_sharedOverrides = level19::tuning().shared;
  m_nBullets = kBullets;
  // 0 is the whole vehicle, 1 the vehicle hit once, 2 the wreck that wins the level.
  // clickMiaoZun19 only ever moves it forward, one state per shot.
  m_nCarState19 = 0;
  m_bEnemyADown19 = false;
  m_bEnemyBDown19 = false;

  addBulletCounter(kBullets, Vec2(125, 564.5f));

  for (float left : kCrateLeft) addCrate(Vec2(left, kCrateTop));

  m_pSpyButton19 = addArmedHero(Vec2(101, 191.5f));

  m_pAim19 = addCrosshair(&HelloWorld::clickMiaoZun19);
  m_pAim19->setVisible(false);

  createBlock("475.png", Vec2(222, 439), false);
  createBlock("brick.png", Vec2(285, 481), false);

  for (const Wedge& slope : kSlopes) addWedge(slope, false);

  m_pEnemyA19 = makeSp("level19/enemy20_kaiqiang/1.png", Vec2(146, 131), Vec2(613, 185.5f), 2);
  m_pEnemyB19 = makeSp("level19/enemy20_kaiqiang/1.png", Vec2(146, 131), Vec2(705, 316.5f), 2);
  m_pCar19 = makeSp("level19/enemy_che/1.png", Vec2(252, 125), Vec2(792, 188.5f), 1);
  m_pWheelA19 = makeSp("level19/1915.png", Vec2(50, 50), Vec2(722, 147), 2);
  m_pWheelB19 = makeSp("level19/1915.png", Vec2(50, 50), Vec2(881, 148), 2);

  // An invisible block in front of the vehicle.
  b2Body* barrier = nullptr;
  // Centred at (667, 250), it spans x 541 to 793 and y 188.5 to 311.5. The level keeps no pointer
  // to it, so it can't be removed later through a member.
  crRectB2body(barrier, 667, 250, 252, 123, nullptr);

  addHints(kHints);

  schedule([this](float dt) { startLevel19(dt); }, tickKey(kLevel), 0.01f);
}

// The tick is unscheduled first; otherwise the next one would find the hero still in range and
// fire again.
void HelloWorld::gunmanFires19(Sprite*& gunman, bool hideFallenHero) {
  unschedule(tickKey(kLevel));
  layHeroDown(2);
  if (hideFallenHero) delayDisplay(m_pSpy, 0.22f, true);
  animateInPlace(gunman, "level19/enemy20_kaiqiang", kGunmanSize, 11, 0.02f, 1);
  playEffect("medaodi.mp3");
  addFinishDialog(0);
}

// There is no door to reach here: the tick can only lose the level or reveal the crosshair, and
// the win comes from clickMiaoZun19.
void HelloWorld::startLevel19(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton19, hero)) return;
  if (!m_bEnemyADown19 && m_pSpy &&
      distance(m_pSpy->getPosition(), m_pEnemyA19->getPosition()) < kGunmanRange) {
    gunmanFires19(m_pEnemyA19, false);
  }
  if (!m_bEnemyBDown19 && m_pSpy &&
      distance(m_pSpy->getPosition(), m_pEnemyB19->getPosition()) < kGunmanRange) {
    gunmanFires19(m_pEnemyB19, true);
  }
  // The crosshair shows, for good, once the hero is down in the dip.
  if (m_pSpy) {
    Vec2 at = m_pSpy->getPosition();
    if (at.x > 219 && at.x < 384 && at.y < 220) m_pAim19->setVisible(true);
  }
}

// Sets `down`, which stops startLevel19 from letting this gunman fire and makes later hits on him
// do nothing. Both arguments are references, so the caller's members change.
void HelloWorld::shootGunman19(Sprite*& gunman, bool& down, int z, Vec2 aim) {
  if (down || !gunman || !RectContainPt(gunman->getPosition(), kGunmanSize, aim)) return;
  down = true;
  Vec2 at = gunman->getPosition();
  gunman = swapSprite(gunman, "level19/enemy_result.png", Vec2(334, 295), at, z);
  delayDisplay(gunman, 0.32f, true);
}

// One bullet is tested against every target, so overlapping ones are all hit. The wheels lie
// within the vehicle's box: a shot at (722, 147) takes the first wheel and moves the vehicle to
// state 1, and a second at (881, 148) takes the other wheel and wins.
void HelloWorld::clickMiaoZun19(Ref*, ControlEvent) {
  Vec2 aim = m_pAim19->getPosition();
  if (!fireBullet(aim)) return;
  shootGunman19(m_pEnemyA19, m_bEnemyADown19, 0, aim);
  shootGunman19(m_pEnemyB19, m_bEnemyBDown19, 2, aim);
  // Pointers to the members, so that the null written below reaches them; state 1 reads it as a
  // wheel gone. This must run before the switch for the shot that takes the last wheel to win at
  // once.
  for (Sprite** wheel : {&m_pWheelA19, &m_pWheelB19}) {
    if (*wheel && RectContainPt((*wheel)->getPosition(), kWheelSize, aim)) {
      (*wheel)->removeFromParentAndCleanup(true);
      *wheel = nullptr;
    }
  }
  switch (m_nCarState19) {
    // The aim no longer matters in this state: once both wheels are gone, any bullet fired wrecks
    // the vehicle.
    case 1:
      if (m_pWheelA19 || m_pWheelB19) return;
      m_pCar19 =
          swapSprite(m_pCar19, "level19/enemy_che/3.png", Vec2(271, 194), Vec2(802.5f, 201), 0);
      m_nCarState19 = 2;
      addSucDialog();
      return;
    case 0:
      if (RectContainPt(m_pCar19->getPosition(), kCarSize, aim)) {
        m_pCar19 =
            swapSprite(m_pCar19, "level19/enemy_che/2.png", Vec2(252, 125), Vec2(792, 188.5f), 0);
        m_nCarState19 = 1;
      }
      return;
    default:
      return;
  }
}

void HelloWorld::beginContact19(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton19(MoveButton*) {}
