// Level 11: the door hangs high at the top right. Planks hold wedges at
// different heights; tapping planks away drops the wedges into new places
// until they make a way up for the hero. Nothing here can hurt him.
#include "levels/Level11Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 11;
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kHeroAt{78, 191.5f};

// Top-left corners, y from the top of the screen.
constexpr Vec2 kCrateCorners[] = {{37, 518}, {134, 518}, {234, 518}, {755, 518}};

// Top-left corners, y from the top of the screen. The first, third and
// fourth hold a wedge each.
constexpr Vec2 kPlankCorners[] = {{638, 169}, {637, 283}, {481, 365}, {319, 320}, {324, 442}};

// Each wedge has its upright side on the right and rises to the right; the
// last one stands on the floor in front of the hero.
constexpr Wedge kWedges[] = {
    {"xiepo.png", {755, 509.5f}, {{790, 547}, {790, 474}, {719, 474}}},
    {"xiepo.png", {600, 313.5f}, {{634, 352}, {635, 279}, {563, 280}}},
    {"xiepo.png", {437, 359.5f}, {{472, 397}, {472, 325}, {401, 329}}},
    {"xiepo.png", {282, 159.5f}, {{315, 198}, {316, 128}, {248, 128}}},
};

// The planks to tap: the fourth, then the first.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, {400.5f, 299.5f}},
    {"475.png", kPlankSize, {719.5f, 450.5f}},
};
}  // namespace

void HelloWorld::addSence11() {
  m_sharedOverrides = level11::tuning().shared;
  addCrates(kCrateCorners);
  addDoor(Vec2(836.5f, 509.5f));
  for (Vec2 corner : kPlankCorners) createBlock("475.png", corner, false);
  m_pSpyButton11 = addStandingHero(kHeroAt);
  // The wedges move with their bodies but never turn on screen.
  for (const Wedge& wedge : kWedges) addWedge(wedge, false);
  addHints(kHints);
  schedule([this](float dt) { startLevel11(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::startLevel11(float dt) { walkToDoor10(dt, kLevel, m_pSpyButton11); }

void HelloWorld::beginContact11(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton11(MoveButton*) {}
