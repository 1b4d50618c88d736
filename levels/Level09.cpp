// Level 9: two gunmen stand back to back on a tower in the middle, each
// watching his own side at his own height. The left one stands on a stack of
// planks and bricks that can be tapped away; the bottom left corner is out of
// his sight. Get past them both and land on the pad; the floor is deadly.
#include "levels/Level09Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 9;
constexpr Vec2 kHeliStart{185, 261};
constexpr Vec2 kGunmanSize{334, 295};
constexpr float kGunmanDiameter = 100;
// A gunman hits anything within this height of his own.
constexpr float kGunmanBand = 30;
// The corner the left gunman cannot see into: its height is the level's
// tuning.
constexpr Vec2 kHidingCorner{30, 40};
constexpr float kHidingWidth = 120;

struct BrickRow {
  const char* image;
  Vec2 size;
  bool dynamic;
  Vec2 topLeft[3];
};
// Top-left corners measured from the top of the screen.
constexpr BrickRow kBricks[] = {
    {"1769.png", {95, 90}, true, {{167, 516}, {469, 323}, {584, 517}}},
    {"1999.png", {93, 86}, false, {{169, 431}, {586, 346}, {584, 431}}},
};

// The stack under the left gunman's loose brick, all of it tappable.
constexpr Block kBlocks[] = {
    {"475.png", {412, 411}},   {"475.png", {421, 488}},   {"475.png", {423, 564}},
    {"brick.png", {447, 527}}, {"brick.png", {516, 527}}, {"brick.png", {449, 451}},
    {"brick.png", {521, 451}},
};

struct Gunman {
  Sprite* HelloWorld::*sprite;
  b2Body* HelloWorld::*body;
  const char* image;
  Vec2 spriteAt;
  Vec2 bodyAt;
};
constexpr Gunman kGunmen[] = {
    {&HelloWorld::m_pGunmanLeft9,
     &HelloWorld::m_pGunmanLeftBody9,
     "level9/kaiqiang/1.png",
     {539, 382.5f},
     {509, 382.5f}},
    {&HelloWorld::m_pGunmanRight9,
     &HelloWorld::m_pGunmanRightBody9,
     "level9/kaiqiang2/1.png",
     {615, 364.5f},
     {645, 364.5f}},
};

// Hide in the corner, then tap away the stack.
constexpr Picture kHints[] = {
    {"feixin/1.png", {164, 104}, {87, 136}},
    {"brick.png", {33, 37}, {463.5f, 94.5f}},
};
}  // namespace

void HelloWorld::addBricks9() {
  for (const BrickRow& row : kBricks) {
    for (Vec2 corner : row.topLeft) addBox(row.image, row.size, corner, row.dynamic);
  }
}

void HelloWorld::addGunmen9() {
  // Each gunman's body starts beside his picture; the picture moves onto it
  // from the first tick on.
  for (const Gunman& gunman : kGunmen) {
    Sprite* sprite = makeSp(gunman.image, kGunmanSize, gunman.spriteAt, 2);
    this->*gunman.sprite = sprite;
    crCircleB2bodyAction(this->*gunman.body, gunman.bodyAt.x, gunman.bodyAt.y, kGunmanDiameter,
                         sprite);
    sprite->setUserData(&MYTRUE);
  }
  m_bGunmanLeftDown9 = false;
  m_bGunmanRightDown9 = false;
}

void HelloWorld::addSence9() {
  startRotorLoop();
  addBricks9();
  addFlyingFloor();
  addHelicopter(kHeliStart);
  addJoystick();
  addLandingPad();
  for (const Block& block : kBlocks) createBlock(block.image, block.topLeft, false);
  addGunmen9();
  addHints(kHints);
  schedule([this](float dt) { startLevel9(dt); }, tickKey(kLevel), 0.01f);
}

bool HelloWorld::gunmanSees9(Vec2 g, Vec2 h, int facing) {
  bool level = h.y >= g.y - kGunmanBand && h.y <= g.y + kGunmanBand;
  bool inFront = facing < 0 ? h.x < g.x : h.x > g.x;
  return level && inFront;
}

void HelloWorld::heliShot9(Vec2 h) { aircraftDown(kLevel, h, 0.15f, 0.37f, FireForm::Hidden); }

void HelloWorld::startLevel9(float dt) {
  if (!m_pB2World) return;
  startPublic(dt);
  // A crash or a landing earlier in this tick has already ended the level.
  if (m_bFinish) return;
  Vec2 h = m_pHeli->getPosition();
  const Rect hidingPlace(kHidingCorner.x, kHidingCorner.y, kHidingWidth,
                         level09::tuning().hidingPlaceHeight);
  if (!hidingPlace.containsPoint(h) && !m_bGunmanLeftDown9 &&
      gunmanSees9(m_pGunmanLeft9->getPosition(), h, -1)) {
    heliShot9(h);
    return;
  }
  if (m_bGunmanRightDown9) return;
  if (gunmanSees9(m_pGunmanRight9->getPosition(), h, +1)) heliShot9(h);
}

void HelloWorld::gunmanDown9(b2Body* body, Sprite*& gunman, bool& down, const char* fallenImage) {
  down = true;
  swapBodySprite(body, gunman, fallenImage, kGunmanSize, 2);
}

void HelloWorld::beginContact9(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pHeliBody, m_pFloorBody)) crash(kLevel, m_pHeli, FireForm::Visible);
  if (!m_bGunmanLeftDown9 && isPair(a, b, m_pGunmanLeftBody9, m_pFloorBody)) {
    gunmanDown9(m_pGunmanLeftBody9, m_pGunmanLeft9, m_bGunmanLeftDown9,
                "level9/kaiqiang_result.png");
  }
  if (!m_bGunmanRightDown9 && isPair(a, b, m_pGunmanRightBody9, m_pFloorBody)) {
    gunmanDown9(m_pGunmanRightBody9, m_pGunmanRight9, m_bGunmanRightDown9,
                "level9/kaiqiang2_result.png");
  }
  if (isPair(a, b, m_pHeliBody, m_pLandingBody)) levelWon(kLevel);
}

void HelloWorld::onMoveButton9(MoveButton*) {}
