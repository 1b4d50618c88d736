// Level 7: the helicopter has to stay in the air while ten birds cross the
// screen one after another. A bird that flies into it, or the floor, brings it
// down. Also home of the helicopter pieces the other flying levels reuse.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 7;
constexpr int kBirds = 10;
constexpr Vec2 kHeliSize{164, 104};
constexpr Vec2 kHeliStart{196, 491};
constexpr Vec2 kBirdIconAt{801.5f, 574.5f};
constexpr Vec2 kCounterAt{831.5f, 574.5f};
constexpr Color3B kWhite{255, 255, 255};
// Birds come in well beyond the right edge, on one of four flight lanes.
constexpr float kBirdStartX = 1060;
constexpr float kLowestLane = 150;
constexpr float kLaneGap = 100;
constexpr float kBirdStep = 2;
constexpr float kBirdGoneX = -100;
}  // namespace

void HelloWorld::startRotorLoop() {
  AudioEngine::instance().playEffect(FileUtils::instance().fullPathForFilename("heli_feixin.mp3"),
                                     true, 1, 0, 1);
}

void HelloWorld::addFlyingFloor() { crRectB2body(m_pFloorBody, 467, 31, 927, 55, nullptr); }

void HelloWorld::addHelicopter(Vec2 at) {
  m_pHeli = runAnimation(at, "feixin", kHeliSize.x, kHeliSize.y, 1, 2, 0.03f, -1, 0);
  m_pHeli->setLocalZOrder(2);
  // The body is a circle as tall as the picture; the picture never tilts.
  crCircleB2bodyAction(m_pHeliBody, at.x, at.y, kHeliSize.y, m_pHeli);
  m_pHeli->setUserData(&MYFALSE);
}

void HelloWorld::addJoystick() {
  NineSliceSprite* pad = NineSliceSprite::create("joystick.png", Rect(0, 0, 120, 120));
  JoystickButton* joystick = JoystickButton::create(pad);
  joystick->setPosition(Vec2(136, 136));
  joystick->setWorld(this);
  joystick->setB2Body(m_pHeliBody);
  addChild(joystick);
  m_pJoystick = joystick;
}

bool HelloWorld::heliBoxContains(Vec2 p) const {
  return m_pHeli && RectContainPt(m_pHeli->getPosition(), kHeliSize, p);
}

void HelloWorld::addSence7() {
  startRotorLoop();
  m_nBirdsLeft7 = kBirds;
  m_pBird7 = nullptr;

  makeSp("level7/smallbird.png", Vec2(21, 23), kBirdIconAt, 0);
  addNumberToScreen(m_nBirdsLeft7, kCounterAt, kWhite, m_pBirdsLabel7);
  addFlyingFloor();
  addHelicopter(kHeliStart);
  addJoystick();

  schedule([this](float dt) { startLevel7(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::launchBird7() {
  // The two lowest bits pick the lane.
  uint32_t lane = Random::instance().next32() & 3u;
  Vec2 start(kBirdStartX, kLowestLane + kLaneGap * float(lane));
  m_pBird7 = runAnimation(start, "level7/bird1", 69, 77, 1, 6, 0.03f, -1, 0);
  m_pBird7->setLocalZOrder(2);
}

void HelloWorld::birdGone7() {
  m_pBird7->removeFromParentAndCleanup(true);
  m_pBird7 = nullptr;
  --m_nBirdsLeft7;
  addNumberToScreen(m_nBirdsLeft7, m_pBirdsLabel7->getPosition(), kWhite, m_pBirdsLabel7);
  if (m_nBirdsLeft7 == 0 && !m_bFinish) levelWon(kLevel);
}

void HelloWorld::startLevel7(float dt) {
  if (!m_pB2World) return;
  startPublic(dt);
  if (!m_pBird7) {
    if (m_nBirdsLeft7 > 0) launchBird7();
    return;
  }
  Vec2 p = m_pBird7->getPosition();
  if (p.x < kBirdGoneX) {
    birdGone7();
    return;
  }
  p.x -= kBirdStep;
  m_pBird7->setPosition(p);
  // A floor crash earlier in this tick has already ended the level.
  if (heliBoxContains(p) && !m_bFinish) crash(kLevel, m_pHeli, FireForm::Visible);
}

void HelloWorld::beginContact7(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pHeliBody, m_pFloorBody)) crash(kLevel, m_pHeli, FireForm::Visible);
}

void HelloWorld::onMoveButton7(MoveButton*) {}
