// Level 7: the helicopter, the ten birds and the floor.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kHeliStart{196, 491};
constexpr Vec2 kPadUp{136, 190};

// What the level shows as it slides in.
const Placed kStart[] = {
    {"level7/smallbird.png", {801.5f, 574.5f}, 0},
    {"feixin/1.png", kHeliStart, 2},
    {"joystick.png", {136, 136}, 0},
};

struct Level07 : LevelTest<7, SlideIn::Wait> {
  // Sends the bird on screen past the left edge and runs the tick that
  // counts it off.
  void birdOut() {
    ASSERT_NE(layer->m_pBird7, nullptr);
    layer->m_pBird7->setPosition(Vec2(-101, 150));
    h.frames(1);
  }
  std::string counter() const { return layer->m_pBirdsLabel7->getString(); }
};

TEST(Level07Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(7);
  // The helicopter has sunk a point or so under gravity by the time we look.
  expectPlaced(h, kStart, 2);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer->m_pBirdsLabel7, nullptr);
  EXPECT_EQ(layer->m_pBirdsLabel7->getString(), "10");
  EXPECT_EQ(layer->m_pBirdsLabel7->getPosition(), Vec2(831.5f, 574.5f));
  EXPECT_EQ(layer->m_nBirdsLeft7, 10);

  // The helicopter: a dynamic circle as tall as its picture, which never
  // tilts; the joystick steers that body.
  b2Body* heli = layer->m_pHeliBody;
  EXPECT_EQ(heli->GetType(), b2_dynamicBody);
  EXPECT_FLOAT_EQ(heli->GetFixtureList()->GetShape()->m_radius, 52 / kPtm);
  EXPECT_EQ(HelloWorld::bodySprite(heli), layer->m_pHeli);
  EXPECT_EQ(layer->m_pHeli->getUserData(), &HelloWorld::MYFALSE);
  ASSERT_NE(layer->m_pJoystick, nullptr);
  EXPECT_EQ(layer->m_pJoystick->getB2Body(), heli);
  EXPECT_EQ(layer->m_pJoystick->getWorld(), layer);
  EXPECT_EQ(layer->m_pHand->getPosition(), Vec2(136, 136));

  // The floor is a bare static box whose top is at 58.5.
  b2Body* floor = layer->m_pFloorBody;
  EXPECT_EQ(floor->GetType(), b2_staticBody);
  EXPECT_EQ(HelloWorld::bodySprite(floor), nullptr);
  EXPECT_FLOAT_EQ(floor->GetPosition().x * kPtm, 467);
  EXPECT_FLOAT_EQ(floor->GetPosition().y * kPtm, 31);

  EXPECT_TRUE(h.sawEvent("effect heli_feixin.mp3"));
  EXPECT_TRUE(layer->isScheduled("startLevel7"));
}

TEST_F(Level07, BirdsComeInOnTheLaneTheRandomSourcePicks) {
  for (int round = 0; round < 4; ++round) {
    // The next number the level will draw, from a copy of the source.
    engine::Random next = engine::Random::instance();
    uint32_t lane = next.next32() & 3u;
    // One tick counts the bird off, the next launches the new one; a frame
    // may hold both.
    birdOut();
    if (!layer->m_pBird7) h.frames(1);
    ASSERT_NE(layer->m_pBird7, nullptr);
    EXPECT_EQ(layer->m_pBird7->getPositionY(), 150 + 100 * float(lane));
    EXPECT_GT(layer->m_pBird7->getPositionX(), 1000);
    EXPECT_EQ(layer->m_pBird7->getLocalZOrder(), 2);
    EXPECT_EQ(h.nodesWithImage("level7/bird1/1.png").size(), 1u);
  }
}

TEST_F(Level07, BirdMovesTwoPointsATick) {
  // A frame of 1/60 s holds one or two ticks of 0.01 s; a second holds 100.
  ASSERT_NE(layer->m_pBird7, nullptr);
  float x = layer->m_pBird7->getPositionX();
  h.wait(1);
  EXPECT_FLOAT_EQ(layer->m_pBird7->getPositionX(), x - 200);
}

struct Pass {
  float dy;  // bird's height above the helicopter's centre
  bool hit;
};

void PrintTo(const Pass& p, std::ostream* os) {
  *os << "bird " << p.dy << " above, " << (p.hit ? "hit" : "miss");
}

class Level07Box : public Level07, public ::testing::WithParamInterface<Pass> {};

TEST_P(Level07Box, BirdOnTheBoxEdgeHitsOnePointOutsideMisses) {
  const Pass pass = GetParam();
  const Vec2 heli(400, 300);
  pin(layer->m_pHeliBody, heli);
  h.frames(1);
  // After its next 2-point step the bird is exactly on the box's right edge.
  layer->m_pBird7->setPosition(Vec2(heli.x + 82 + 2, heli.y + pass.dy));
  h.wait(2);  // long enough to cross the whole box
  EXPECT_EQ(h.sawEvent("outcome lose 7"), pass.hit) << "dy " << pass.dy;
  if (pass.hit) {
    EXPECT_TRUE(h.sawEvent("effect baoza.mp3"));
    EXPECT_FALSE(layer->isScheduled("startLevel7"));
  }
}

INSTANTIATE_TEST_SUITE_P(Level07Edges, Level07Box,
                         ::testing::Values(Pass{52, true}, Pass{-52, true}, Pass{53, false},
                                           Pass{-53, false}, Pass{0, true}));

TEST_F(Level07, CounterDropsAsEachBirdLeaves) {
  birdOut();
  EXPECT_EQ(layer->m_nBirdsLeft7, 9);
  EXPECT_EQ(counter(), "9");
  EXPECT_EQ(layer->m_pBirdsLabel7->getPosition(), Vec2(831.5f, 574.5f));
  // The old label is replaced, not stacked.
  int labels = 0;
  for (Node* n : layer->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(n);
        label && label->getPosition() == Vec2(831.5f, 574.5f))
      ++labels;
  }
  EXPECT_EQ(labels, 1);
  EXPECT_FALSE(h.sawEvent("outcome win 7"));
}

TEST_F(Level07, TenthBirdGoneWinsOnTheSameTick) {
  pin(layer->m_pHeliBody, {400, 560});
  for (int bird = 1; bird <= 9; ++bird) {
    birdOut();
    if (!layer->m_pBird7) h.frames(1);  // the next bird comes in
  }
  EXPECT_EQ(counter(), "1");
  EXPECT_FALSE(h.sawEvent("outcome win 7"));
  birdOut();
  EXPECT_EQ(counter(), "0");
  EXPECT_TRUE(h.sawEvent("outcome win 7"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 8"));
  EXPECT_FALSE(layer->isScheduled("startLevel7"));
  EXPECT_EQ(layer->m_pBird7, nullptr);
  h.wait(1);
  EXPECT_EQ(layer->m_pBird7, nullptr);  // no eleventh bird
  EXPECT_EQ(h.countEvents("outcome win 7"), 1u);
}

TEST_F(Level07, UnsteeredHelicopterSinksToTheFloorAndBurns) {
  ASSERT_TRUE(h.runUntilOutcome(5));
  EXPECT_TRUE(h.sawEvent("outcome lose 7"));
  EXPECT_TRUE(h.sawEvent("effect baoza.mp3"));
  Vec2 wreck = layer->m_pHeli->getPosition();
  EXPECT_NEAR(wreck.y, 58.5f + 52, 1.5f);
  Node* blast = h.firstWithImage("level6/feiji_baoza/1.png");
  ASSERT_NE(blast, nullptr);
  // The blast is placed where the picture was when the contact began, a
  // step before the picture was moved onto the body.
  EXPECT_LT(distance(blast->getPosition(), wreck), 5);
  EXPECT_EQ(blast->getLocalZOrder(), 3);
  // The fire shows at once, over the wreck.
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getPosition(), blast->getPosition() + Vec2(0, 150));
  EXPECT_EQ(fire->getLocalZOrder(), 3);
  EXPECT_EQ(fire->getOpacity(), 255);
  EXPECT_FALSE(layer->isScheduled("startLevel7"));
}

TEST_F(Level07, JoystickTapSetsTheHelicopterGoingUp) {
  h.tap(kPadUp);
  b2Vec2 v = layer->m_pHeliBody->GetLinearVelocity();
  // A tick or two of gravity (0.05 m/s each) may have passed since the
  // release.
  EXPECT_NEAR(v.x, 0, 1e-4);
  EXPECT_NEAR(v.y, 2.925, 0.076);
}

TEST_F(Level07, NothingMovesOrEndsAgainAfterTheCrash) {
  ASSERT_TRUE(h.runUntilOutcome(5));
  Vec2 wreck = layer->m_pHeli->getPosition();
  Vec2 bird = layer->m_pBird7->getPosition();
  h.tap(kPadUp);
  // Even a bird right in the wreck's box no longer counts.
  layer->m_pBird7->setPosition(wreck);
  h.wait(1);
  EXPECT_EQ(layer->m_pHeli->getPosition(), wreck);
  EXPECT_EQ(layer->m_pBird7->getPosition(), wreck);
  EXPECT_NE(bird, wreck);
  EXPECT_EQ(h.countEvents("outcome lose 7"), 1u);
  EXPECT_FALSE(h.sawEvent("outcome win 7"));
}

}  // namespace
