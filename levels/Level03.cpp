// Level 3: switch the light on, drop the clock onto the guard so that he
// falls off the beam, then drag the key he leaves into the keyhole to clear
// the post from the hero's way to the door. The level cannot be lost.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 3;
constexpr Vec2 kSwitchSize{77, 204};
constexpr Vec2 kSwitchAt{183.5f, 251};
constexpr Vec2 kLampAt{454, 477};
constexpr Vec2 kGuardSize{131, 115};
constexpr Vec2 kGuardAt{552.5f, 246.5f};
constexpr Vec2 kBeamSize{322, 17};
constexpr Vec2 kBeamAt{610, 189.5f};
constexpr Vec2 kClockAt{593, 496};
constexpr Vec2 kKeyholeSize{41, 147};
constexpr Vec2 kKeyholeAt{532.5f, 107.5f};
constexpr Vec2 kKeyAt{269, 118};
// Below this height the guard's centre is down on the floor.
constexpr float kGuardFloorY = 110;

// The room in the dark, and what its switch lights.
constexpr DarkRoom kRoom{
    .darkness = "level3/darkbackground.png",
    .switchOff = {"level3/diandengkaiguan/1.png", kSwitchSize, kSwitchAt, 2},
    .switchThrown = FrameRun{"level3/diandengkaiguan", 16},
    .lampOff = {"level3/dianden/1.png", {52, 260}, kLampAt, 3},
    .lampOn = {"level3/dianden/2.png", {57, 268}, kLampAt, 3},
    .heroSize = {76, 139},
    .heroAt = {81, 102.5f},
    .doorAt = {836.5f, 118.5f},
};

// The plank that holds the clock, the brick that keeps the guard on the beam,
// the two bricks under the plank and the one beside the clock.
constexpr Block kBlocks[] = {
    {"475.png", {502, 177}},   {"brick.png", {454, 405}}, {"brick.png", {528, 218}},
    {"brick.png", {609, 218}}, {"brick.png", {512, 140}},
};

// Switch the light on; the clock belongs beside the guard.
constexpr Picture kHints[] = {
    {"level3/diandengkaiguan/1.png", kSwitchSize, kSwitchAt},
    {"level3/clock.png", {64, 64}, {519, 272}},
};

}  // namespace

const DarkRoom& HelloWorld::darkRoom3() { return kRoom; }

void HelloWorld::addSence3() {
  m_bGuardDown3 = false;

  addDarkRoom(kRoom, &HelloWorld::clickDengKaiGuanLevel3, m_pSwitch3, m_pSwitchButton3, m_pLamp3);

  addHints(kHints);
  // Nothing runs until the light is on.
}

void HelloWorld::clickDengKaiGuanLevel3(Ref* sender, ControlEvent) {
  if (!lightDarkRoom(sender, kRoom, m_pSwitch3, m_pLamp3, m_pSpyButton3)) return;

  m_pGuard3 = makeSp("level3/enemy3_daodi/1.png", kGuardSize, kGuardAt, 2);
  crCircleB2bodyAction(m_pGuardBody3, kGuardAt.x, kGuardAt.y, 40, m_pGuard3);
  m_pGuard3->setUserData(&MYTRUE);

  Sprite* beam = makeSp("level3/hengan.png", kBeamSize, kBeamAt, 0);
  b2Body* beamBody = nullptr;
  crRectB2body(beamBody, kBeamAt.x, kBeamAt.y, kBeamSize.x, kBeamSize.y, beam);

  for (const Block& block : kBlocks) createBlock(block.image, block.topLeft, false);

  Sprite* clock = makeSp("level3/clock.png", Vec2(64, 64), kClockAt, 2);
  b2Body* clockBody = nullptr;
  crCircleB2bodyAction(clockBody, kClockAt.x, kClockAt.y, 64, clock);
  clock->setUserData(&MYTRUE);

  // The keyhole only marks where the key goes; its post is a body of its own.
  m_pKeyhole3 = makeTapArea("level3/yaoshikong.png", sizeOf(kKeyholeSize), kKeyholeAt, nullptr, 0);
  crRectB2body(m_pKeyholeBody3, kKeyholeAt.x, kKeyholeAt.y, kKeyholeSize.x, kKeyholeSize.y,
               nullptr);

  schedule([this](float dt) { startLevel3(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::guardDown3() {
  m_bGuardDown3 = true;
  // The body goes on driving the lying picture, which does not turn.
  swapBodySprite(m_pGuardBody3, m_pGuard3, "level3/enemy3_daodi/6.png", kGuardSize, 0);
  // Sized here rather than by its picture, so a broken picture still drags.
  m_pKey3 = MoveButton::create("level3/yaosi.png", Rect(0, 0, 64, 32), kKeyAt, 2);
}

void HelloWorld::startLevel3(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton3, hero)) return;
  if (!m_bGuardDown3 && m_pGuard3 && m_pGuard3->getPositionY() < kGuardFloorY) guardDown3();
  doorArrival(hero, kLevel, m_pSpyButton3, false);
}

void HelloWorld::beginContact3(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton3(MoveButton*) {
  if (!m_pKey3 || !m_pKeyhole3 || !m_pKeyholeBody3) return;
  Size size = m_pKeyhole3->getBackgroundSprite()->getContentSize();
  if (!RectContainPt(m_pKeyhole3->getPosition(), Vec2(size.width, size.height),
                     m_pKey3->getPosition())) {
    return;
  }
  m_pKey3->setVisible(false);
  // Drags arrive between frames, never during the world step.
  m_pB2World->DestroyBody(m_pKeyholeBody3);
  m_pKeyholeBody3 = nullptr;
  m_pKeyhole3->setVisible(false);
  playEffect("opendoor.mp3");
}
