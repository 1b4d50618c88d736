// Level 12: the rock that fells the enemy in front of the door.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

// The door tests measure from this point: the win case places the hero 59.9 points below it.
constexpr Vec2 kDoorAt{776.5f, 207.5f};

// Each row gives picture, position in points and a small integer. The hero and empty.png share one
// position, so both rows must change together if he is moved. The six 475.png rows stand in the
// order of the level's plank list, so the row at 623.5, 408.5 is m_vecBlocks[4].
const Placed kStart[] = {
    {"1769.png", {84.5f, 77}, 2},
    {"1769.png", {181.5f, 77}, 2},
    {"1769.png", {281.5f, 77}, 2},
    {"1999.png", {704.5f, 75}, 2},
    {"door1/1.png", kDoorAt, 1},
    {"475.png", {271.5f, 180.5f}, 2},
    {"475.png", {392.5f, 261.5f}, 2},
    {"475.png", {505.5f, 337.5f}, 2},
    {"475.png", {568.5f, 264.5f}, 2},
    {"475.png", {623.5f, 408.5f}, 2},
    {"475.png", {718.5f, 336.5f}, 2},
    {"spy_walk/1.png", {72, 191.5f}, 2},
    {"empty.png", {72, 191.5f}, 3},
    {"level12/enemy4_daodi/1.png", {701.5f, 165.5f}, 2},
    {"xiepo.png", {151, 162.5f}, 2},
    {"xiepo.png", {274, 241.5f}, 2},
    {"xiepo.png", {387, 320.5f}, 2},
    {"xiepo2.png", {624, 468.5f}, 2},
    {"level12/1899.png", {481.5f, 402}, 2},
};

struct Level12 : LevelTest<12, SlideIn::Wait> {
  // Drops `body` onto the enemy from just above him.
  void dropOntoEnemy(b2Body* body) {
    // The enemy's position is read afresh because his body is dynamic and may have settled or been
    // knocked aside since the start.
    b2Vec2 e = layer->m_pEnemyBody12->GetPosition();
    // Undoes an earlier park(); a disabled body takes no part in the simulation and would never
    // touch the enemy.
    body->SetEnabled(true);
    // The rock (radius 45) and the enemy (radius 40) touch at 85 points between centres, so at 75
    // the rock already overlaps him by 10 and the contact begins with the next world step.
    body->SetTransform(b2Vec2(e.x, e.y + 75 / kPtm), 0);
    body->SetLinearVelocity(b2Vec2(0, -3));
    body->SetAwake(true);
  }
  // Lifts `body` well away from the enemy and holds it there.
  void park(b2Body* body, Vec2 at) {
    body->SetTransform(b2Vec2(at.x / kPtm, at.y / kPtm), 0);
    // Disabling the body drops its contacts and stops gravity moving it, so it stays put until
    // dropOntoEnemy() enables it again.
    body->SetEnabled(false);
  }
};

}  // namespace

TEST(Level12Start, ObjectsMatchTheLayout) {
  // Built by hand instead of through the fixture, so the objects are looked at straight after the
  // level opens, before planks are tapped or bodies travel far.
  GameHarness h;
  h.gotoScreen(12);
  // The first world step has run by then: resting bodies have settled by a
  // point or two.
  expectPlaced(h, kStart, 2);
  HelloWorld* layer = h.layer();
  EXPECT_FALSE(layer->m_bEnemyDown12);
  EXPECT_EQ(layer->m_vecBlocks.size(), 6u);
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 3u);
  EXPECT_EQ(layer->m_pRock12->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pEnemy12->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(h.firstWithImage("1999.png")->getUserData(), &HelloWorld::MYTRUE);
  for (const char* wedge : {"xiepo.png", "xiepo2.png"}) {
    for (Node* n : h.nodesWithImage(wedge)) EXPECT_EQ(n->getUserData(), nullptr) << wedge;
  }
  // Box2D keeps lengths in world units, so the radius in points is divided by kPtm.
  EXPECT_FLOAT_EQ(layer->m_pRockBody12->GetFixtureList()->GetShape()->m_radius, 45 / kPtm);
  EXPECT_FLOAT_EQ(layer->m_pEnemyBody12->GetFixtureList()->GetShape()->m_radius, 40 / kPtm);
  // The hint marks the fifth and the sixth plank.
  ASSERT_EQ(layer->m_vecHintSprites.size(), 2u);
  EXPECT_EQ(layer->m_vecHintSprites[0]->getPosition(), Vec2(623.5f, 408.5f));
  EXPECT_EQ(layer->m_vecHintSprites[1]->getPosition(), Vec2(718.5f, 336.5f));
}

// The handler is called directly with no frame in between, so gravity cannot enter the difference
// between the two velocities.
TEST_F(Level12, TheHeroStepPushesDownOnlyOneAndAHalf) {
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  layer->clickSpyLevel1(layer->m_pSpyButton12, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 3, 1e-4);
  EXPECT_NEAR(after.y - before.y, -1.5f, 1e-4);
}

TEST_F(Level12, StandingEnemyKnocksTheHeroDown) {
  // The rock is taken out first; if it struck the enemy before the hero did, he would be down and
  // harmless.
  park(layer->m_pRockBody12, {480, 560});
  dropOntoEnemy(layer->m_pSpyBody);
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome lose 12"));
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_FALSE(layer->isScheduled("startLevel12"));
}

TEST_F(Level12, RockFellsTheEnemyWhoThenKeepsFollowingHisBody) {
  dropOntoEnemy(layer->m_pRockBody12);
  h.wait(0.3);
  ASSERT_TRUE(layer->m_bEnemyDown12);
  ASSERT_NE(layer->m_pEnemy12, nullptr);
  EXPECT_EQ(layer->m_pEnemy12->imageName(), "level4/enemy4_daodi/1.png");
  // The body must point at the new picture, since the old one has left the layer.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody12), layer->m_pEnemy12);
  // The standing picture is gone: only the fallen one is left.
  EXPECT_EQ(h.nodesWithImage("level12/enemy4_daodi/1.png").size(), 0u);
  EXPECT_EQ(h.nodesWithImage("level4/enemy4_daodi/1.png").size(), 1u);
  // He lies where his body is.
  h.frames(1);
  b2Vec2 e = layer->m_pEnemyBody12->GetPosition();
  EXPECT_NEAR(layer->m_pEnemy12->getPositionX(), e.x * kPtm, 0.01f);
  EXPECT_NEAR(layer->m_pEnemy12->getPositionY(), e.y * kPtm, 0.01f);
  EXPECT_FALSE(h.sawEvent("outcome lose 12"));
}

TEST_F(Level12, EveryFurtherBlowOfTheRockPlaysTheFallAgain) {
  dropOntoEnemy(layer->m_pRockBody12);
  h.wait(0.3);
  ASSERT_TRUE(layer->m_bEnemyDown12);
  Node* firstFall = layer->m_pEnemy12;
  // Parking ends the first contact, so the second drop counts as a new blow and not as the same
  // touch going on.
  park(layer->m_pRockBody12, {480, 560});
  h.frames(2);
  dropOntoEnemy(layer->m_pRockBody12);
  h.wait(0.3);
  EXPECT_NE(layer->m_pEnemy12, firstFall);
  EXPECT_EQ(h.nodesWithImage("level4/enemy4_daodi/1.png").size(), 1u);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody12), layer->m_pEnemy12);
}

TEST_F(Level12, FallenEnemyIsHarmlessAndTheDoorWins) {
  dropOntoEnemy(layer->m_pRockBody12);
  h.wait(0.3);
  ASSERT_TRUE(layer->m_bEnemyDown12);
  park(layer->m_pRockBody12, {480, 560});
  dropOntoEnemy(layer->m_pSpyBody);
  h.wait(1);
  EXPECT_FALSE(h.sawEvent("outcome lose 12"));

  layer->m_pSpyBody->SetEnabled(false);
  // The hero's arrival point lies 35 points above his body's centre. The body goes to y = 207.5 -
  // 35 - 59.9 = 112.6, which puts that point at 147.6, just inside the 60 point limit.
  layer->m_pSpyBody->SetTransform(b2Vec2(kDoorAt.x / kPtm, (kDoorAt.y - 35 - 59.9f) / kPtm), 0);
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 12"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 13"));
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_FALSE(layer->m_pSpyButton12->isEnabled());
}

TEST_F(Level12, RockAfterTheOutcomeFellsNobody) {
  park(layer->m_pRockBody12, {480, 560});
  dropOntoEnemy(layer->m_pSpyBody);
  ASSERT_TRUE(h.runUntilOutcome(3));
  // The tick no longer steps the world; step it by hand to see that the
  // contact is ignored once the outcome is up.
  dropOntoEnemy(layer->m_pRockBody12);
  for (int i = 0; i < 30; ++i) layer->startPublic(0.01f);
  EXPECT_FALSE(layer->m_bEnemyDown12);
  EXPECT_EQ(layer->m_pEnemy12->imageName(), "level12/enemy4_daodi/1.png");
  // Taken before the tap, so the check compares against clicks already played instead of assuming
  // there were none.
  std::size_t clicks = h.countEvents("effect clickbrick.mp3");
  h.tap({623.5f, 408.5f});
  EXPECT_EQ(h.countEvents("effect clickbrick.mp3"), clicks);
  EXPECT_NE(layer->m_vecBlocks[4]->m_pBlockSprite, nullptr);
}

TEST(Level12Step, TheDefaultGameStepsTheWorldFourTimesAFrame) {
  struct Case {
    GameHarness::Rules rules;
    int subSteps;
  };
  for (const Case& c :
       {Case{GameHarness::Rules::Classic, 1}, Case{GameHarness::Rules::Default, 4}}) {
    // A fresh harness for each case, because the rules are chosen when it is built.
    GameHarness h(GameHarness::kNoProgress, c.rules);
    h.gotoScreen(12);
    const WorldStep step = h.layer()->worldStep();
    EXPECT_EQ(step.subSteps, c.subSteps);
    EXPECT_EQ(step.velocityIterations, 10);
    EXPECT_EQ(step.positionIterations, 10);
  }
}
