// Level 8: a tank high in the middle guards the air to its left. Skim low
// over the switch under it to turn it off, climb over the brick wall and set
// the helicopter down on the pad. The floor and the armed tank are deadly.
#include "levels/Level08Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 8;
constexpr Vec2 kHeliStart{315, 264};
constexpr Vec2 kTankSize{334, 295};
constexpr Vec2 kTankAt{530, 427.5f};
constexpr Vec2 kSwitchSize{63, 57};
constexpr Vec2 kSwitchAt{480.5f, 60.5f};
constexpr Vec2 kHeliSize{164, 104};
// The tank hits anything within this height of its own.
constexpr float kTankBand = 30;
constexpr Vec2 kPadSize{82, 79};
constexpr Vec2 kPadAt{856, 75.5f};

struct BrickRow {
  const char* image;
  Vec2 size;
  Vec2 topLeft[3];
};
// Top-left corners measured from the top of the screen: a wall up to the
// tank's right and a low pillar under the helicopter.
constexpr BrickRow kBricks[] = {
    {"1769.png", {95, 90}, {{579, 344}, {584, 517}, {287, 511}}},
    {"1999.png", {93, 86}, {{579, 259}, {584, 431}, {287, 425}}},
};

// Reach the switch, then the pad.
constexpr Picture kHints[] = {
    {"level8/tank_kaiguan/1.png", kSwitchSize, kSwitchAt},
    {"zhaoludian.png", kPadSize, kPadAt},
};
}  // namespace

void HelloWorld::addLandingPad() {
  m_pLandingPad = makeSp("zhaoludian.png", kPadSize, kPadAt, 2);
  // It starts sunk into the floor box and is pushed up to rest on it.
  crRectB2bodyAction(m_pLandingBody, kPadAt.x, kPadAt.y, kPadSize.x, kPadSize.y, nullptr);
}

void HelloWorld::addSence8() {
  startRotorLoop();

  for (const BrickRow& row : kBricks) {
    for (Vec2 corner : row.topLeft) addBox(row.image, row.size, corner, false);
  }

  addFlyingFloor();
  addHelicopter(kHeliStart);
  addJoystick();
  m_bTankOff8 = false;

  m_pTank8 = makeSp("tank/1.png", kTankSize, kTankAt, 2);
  m_pSwitch8 = makeSp("level8/tank_kaiguan/1.png", kSwitchSize, kSwitchAt, 2);
  addLandingPad();
  addHints(kHints);

  schedule([this](float dt) { startLevel8(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::tankFires8(Vec2 heli) {
  runAnimation(kTankAt, "tank", kTankSize.x, kTankSize.y, 1, 3, 0.05f, 1, 0);
  playEffect("tankshot.mp3");
  // The shell takes a moment to arrive; the flames show at once.
  aircraftDown(kLevel, heli, 0.15f, 0.37f, FireForm::Visible);
}

void HelloWorld::switchTankOff8() {
  m_bTankOff8 = true;
  m_pTank8 = swapSprite(m_pTank8, "tank/4.png", kTankSize, kTankAt, 2);
  m_pSwitch8 = swapSprite(m_pSwitch8, "level8/tank_kaiguan/2.png", kSwitchSize, kSwitchAt, 2);
}

void HelloWorld::startLevel8(float dt) {
  if (!m_pB2World) return;
  startPublic(dt);
  Vec2 heli = m_pHeli->getPosition();
  if (!m_bTankOff8 && !m_bFinish) {
    Vec2 tank = m_pTank8->getPosition();
    bool level = heli.y >= tank.y - kTankBand && heli.y <= tank.y + kTankBand;
    if (level && heli.x < tank.x) tankFires8(heli);
  }
  // The helicopter has to cover a point a little above the switch.
  Vec2 reach = m_pSwitch8->getPosition() + Vec2(0, level08::tuning().switchReach);
  if (!m_bTankOff8 && RectContainPt(heli, kHeliSize, reach)) switchTankOff8();
}

void HelloWorld::beginContact8(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pHeliBody, m_pFloorBody)) crash(kLevel, m_pHeli, FireForm::Hidden);
  if (isPair(a, b, m_pHeliBody, m_pLandingBody)) levelWon(kLevel);
}

void HelloWorld::onMoveButton8(MoveButton*) {}
