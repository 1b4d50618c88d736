// Level 10: the wedge over the gap, the round enemy and the door.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kDoorAt{776.5f, 207.5f};

// What the level shows before anything has moved.
const Placed kStart[] = {
    {"1769.png", {79.5f, 77}, 2},     {"1769.png", {178.5f, 77}, 2},
    {"1769.png", {289.5f, 77}, 2},    {"1769.png", {581.5f, 77}, 2},
    {"1769.png", {681.5f, 77}, 2},    {"1769.png", {782.5f, 77}, 2},
    {"1769.png", {881.5f, 77}, 2},    {"door1/1.png", kDoorAt, 1},
    {"475.png", {292.5f, 322.5f}, 2}, {"spy_walk/1.png", {76, 191.5f}, 2},
    {"empty.png", {76, 191.5f}, 3},   {"level10/enemy4_daodi/1.png", {592.5f, 170.5f}, 2},
    {"xiepo.png", {293, 381.5f}, 2},
};

struct Level10 : LevelTest<10, SlideIn::Wait> {
  // Drops the hero onto the enemy so their bodies touch.
  void heroOntoEnemy() {
    b2Vec2 e = layer->m_pEnemyBody10->GetPosition();
    layer->m_pSpyBody->SetTransform(b2Vec2(e.x, e.y + 70 / kPtm), 0);
    layer->m_pSpyBody->SetLinearVelocity(b2Vec2(0, -2));
    layer->m_pSpyBody->SetAwake(true);
  }
};

}  // namespace

TEST(Level10Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(10);
  // The first world step has run by then, and a brick built overlapping a
  // wall has been pushed out by a point or two.
  expectPlaced(h, kStart, 2);
  HelloWorld* layer = h.layer();
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 7u);
  // The bricks, the enemy and the wedge turn with their bodies; the hero
  // stays upright.
  for (Node* brick : h.nodesWithImage("1769.png"))
    EXPECT_EQ(brick->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pEnemy10->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pSlope10->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pSpy->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody10), layer->m_pEnemy10);
  EXPECT_FLOAT_EQ(layer->m_pEnemyBody10->GetFixtureList()->GetShape()->m_radius, 40 / kPtm);
  EXPECT_FLOAT_EQ(layer->m_pSpyBody->GetFixtureList()->GetShape()->m_radius, 25 / kPtm);
  EXPECT_NEAR(layer->m_pSpyBody->GetPosition().y * kPtm, 156.5f, 0.5f);
  // The plank is the hint, hidden until asked for.
  ASSERT_NO_FATAL_FAILURE(expectHints(layer, {{"475.png", {292.5f, 322.5f}}}));
  expectHintsHidden(layer);
  EXPECT_TRUE(layer->isScheduled("startLevel10"));
}

TEST_F(Level10, DoorReachedStrictlyWithinSixtyPoints) {
  // At exactly 60 points the hero has not arrived.
  pinHeroPoint(layer, kDoorAt + Vec2(60, 0));
  h.frames(3);
  EXPECT_FALSE(h.sawEvent("outcome win 10"));
  ASSERT_NE(layer->m_pDoor, nullptr);
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/1.png");

  pinHeroPoint(layer, kDoorAt + Vec2(59.9f, 0));
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 10"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 11"));
  EXPECT_TRUE(h.sawEvent("effect jumpdoor.mp3"));
  EXPECT_EQ(layer->m_pSpy, nullptr);
  EXPECT_FALSE(layer->m_pSpyButton10->isEnabled());
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pDoor->getPosition(), kDoorAt);
  EXPECT_EQ(layer->m_pDoor->getLocalZOrder(), 1);
  EXPECT_NE(h.firstWithImage("cloud_disappear/1.png"), nullptr);
  EXPECT_FALSE(layer->isScheduled("startLevel10"));
}

TEST_F(Level10, TouchingTheEnemyKnocksTheHeroDown) {
  heroOntoEnemy();
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome lose 10"));
  EXPECT_TRUE(h.sawEvent("effect medaodi.mp3"));
  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), nullptr);
  EXPECT_FALSE(layer->isScheduled("startLevel10"));

  // The tick no longer runs: the lying hero stays put and the door cannot
  // be reached any more.
  Vec2 lying = layer->m_pSpy->getPosition();
  pinHeroPoint(layer, kDoorAt);
  h.wait(1);
  EXPECT_EQ(layer->m_pSpy->getPosition(), lying);
  EXPECT_FALSE(h.sawEvent("outcome win 10"));
  EXPECT_EQ(h.countEvents("outcome lose 10"), 1u);
}

TEST_F(Level10, EnemyTouchingAnythingButTheHeroIsHarmless) {
  // Drop the wedge, then throw it onto the enemy: bricks, wedge and walls
  // all touch him, and nothing happens beyond the physics.
  h.tap({292.5f, 322.5f});
  h.wait(1.5);
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    if (HelloWorld::bodySprite(b) != layer->m_pSlope10) continue;
    b2Vec2 e = layer->m_pEnemyBody10->GetPosition();
    b->SetTransform(b2Vec2(e.x, e.y + 80 / kPtm), 0);
    b->SetAwake(true);
  }
  h.wait(3);
  EXPECT_FALSE(h.sawEvent("outcome lose 10"));
  EXPECT_FALSE(h.sawEvent("outcome win 10"));
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
}

TEST_F(Level10, TapsAfterTheOutcomeChangeNothing) {
  heroOntoEnemy();
  ASSERT_TRUE(h.runUntilOutcome(3));
  std::size_t clicks = h.countEvents("effect clickbrick.mp3");
  h.tap({292.5f, 322.5f});
  h.tap(layer->m_pSpy->getPosition());
  h.frames(2);
  EXPECT_EQ(h.countEvents("effect clickbrick.mp3"), clicks);
  EXPECT_NE(layer->m_vecBlocks[0]->m_pBlockSprite, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
}

TEST_F(Level10, TheHeroTapKicksAndStartsTheWalk) {
  engine::Sprite* standing = layer->m_pSpy;
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  layer->clickSpyLevel1(layer->m_pSpyButton10, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 3, 1e-4);
  EXPECT_NEAR(after.y - before.y, -30, 1e-4);
  // The standing picture gives way to the looping walk.
  EXPECT_NE(layer->m_pSpy, standing);
  EXPECT_GT(layer->m_pSpy->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
}

// The default rules: a tap sends the hero on without the kick into the floor,
// so the number of taps gets him over the gap, whatever their rhythm.
TEST(Level10Default, ATapPushesTheHeroOnWithoutAKickDown) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(10);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  layer->clickSpyLevel1(layer->m_pSpyButton10, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 3, 1e-4);
  EXPECT_NEAR(after.y - before.y, 0, 1e-4);
}

TEST(Level10Default, SixTapsQuickOrSlowCarryTheHeroOverTheGap) {
  for (int gap : {10, 15, 20, 25}) {
    SCOPED_TRACE(gap);
    GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
    h.gotoScreen(10);
    HelloWorld* layer = h.layer();
    ASSERT_NE(layer, nullptr);
    h.wait(1);  // the level slides in
    h.tap({292.5f, 322.5f});
    h.wait(2);
    for (int i = 0; i < 6 && layer->m_pSpy; ++i) {
      h.tap(layer->m_pSpy->getPosition());
      h.frames(gap);
    }
    ASSERT_TRUE(h.runUntilOutcome(15));
    EXPECT_TRUE(h.sawEvent("outcome win 10"));
  }
}
