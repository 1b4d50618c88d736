// Level 6: the same two towers as in level 4, with an aircraft resting on the
// right one. Tap blocks away and walk the hero until he reaches the aircraft;
// he then flies off. The hero on the slab, or the aircraft on it, loses.
#include "levels/Level06Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 6;
constexpr Vec2 kAircraftSize{701, 208};
constexpr Vec2 kAircraftAt{526.5f, 397};
constexpr float kAircraftDiameter = 40;
constexpr float kFlightSeconds = 3;
constexpr Vec2 kFlightRise{0, 640};
}  // namespace

void HelloWorld::addSence6() {
  m_sharedOverrides = level06::tuning().shared;
  m_bCrashed6 = false;

  addTowerHero4(m_pSpyButton6);

  m_pAircraft6 = makeSp("level6/feiji.png", kAircraftSize, kAircraftAt, 2);
  crCircleB2bodyAction(m_pAircraftBody6, kAircraftAt.x, kAircraftAt.y, kAircraftDiameter,
                       m_pAircraft6);
  m_pAircraft6->setUserData(&MYTRUE);

  addDeadlyFloor4();
  addTowers4();
  addTowerHints4();

  schedule([this](float dt) { startLevel6(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel6(float dt) {
  // No door here: the level ends only by contact.
  Vec2 hero;
  heroTickBegin(dt, m_pSpyButton6, hero);
}

void HelloWorld::escape6() {
  m_pAircraft6->setVisible(false);
  setBodySprite(m_pSpyBody, nullptr);
  unschedule(tickKey(kLevel));
  const Vec2 at = m_pSpy ? m_pSpy->getPosition() : Vec2();
  if (m_pSpy) m_pSpy->removeFromParentAndCleanup(true);
  m_pSpy = runAnimation(at, "feixin", 164, 104, 1, 2, 0.03f, -1, 0);
  m_pSpy->runAction(Sequence::create(MoveTo::create(kFlightSeconds, at + kFlightRise)));
  playEffect("heli.mp3");
  addSucDialog();
}

void HelloWorld::beginContact6(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pSpyBody, m_pFloorBody)) knockDown(kLevel);
  if (isPair(a, b, m_pAircraftBody6, m_pFloorBody)) {
    m_bCrashed6 = true;
    crash(kLevel, m_pAircraft6, FireForm::Hidden);
  }
  if (!m_bCrashed6 && isPair(a, b, m_pSpyBody, m_pAircraftBody6)) escape6();
}

void HelloWorld::onMoveButton6(MoveButton*) {}
