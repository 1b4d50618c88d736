// Level 14: the bottle, the fire and the door behind it.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kDoorAt{799.5f, 115.5f};
constexpr Vec2 kFireAt{677, 171};

// Resting bodies have settled after the first step by up to two points.
const Placed kStart[] = {
    {"1769.png", {294.5f, 77}, 2},       {"door1/1.png", kDoorAt, 1},
    {"spy_walk/1.png", {90, 186.5f}, 2}, {"empty.png", {90, 186.5f}, 3},
    {"475.png", {383.5f, 417.5f}, 2},    {"543.png", {329, 477}, 0},
    {"fire1/1.png", kFireAt, 3},
};
// The two left bricks are built reaching into the bottom wall and get pushed
// up out of it.
const Placed kPushedUp[] = {
    {"1769.png", {86.5f, 76}, 2},
    {"1769.png", {190.5f, 74}, 2},
};

struct Level14 : LevelTest<14, SlideIn::Wait> {
  // Drops the bottle onto the standing hero's head.
  void bottleOntoHero() {
    b2Vec2 hero = layer->m_pSpyBody->GetPosition();
    b2Body* bottle = layer->m_pBottleBody14;
    bottle->SetTransform(b2Vec2(hero.x, hero.y + 70 / kPtm), 0);
    bottle->SetLinearVelocity(b2Vec2(0, -3));
    bottle->SetAwake(true);
  }
  std::size_t count(const char* image) const { return h.nodesWithImage(image).size(); }
};

}  // namespace

TEST(Level14Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(14);
  expectPlaced(h, kPushedUp, 3.5f);
  expectPlaced(h, kStart, 2);
  HelloWorld* layer = h.layer();
  EXPECT_FALSE(layer->m_bDrank14);
  EXPECT_FALSE(layer->m_bFireOut14);
  EXPECT_EQ(layer->m_pBottle14->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pBottleBody14), layer->m_pBottle14);
  EXPECT_EQ(layer->m_pBottleBody14->GetType(), b2_dynamicBody);
  // The hint shows where to stand and which plank to tap.
  expectHints(layer, {{"spy_walk/1.png", {312, 194.5f}}, {"475.png", {383.5f, 417.5f}}});
}

TEST_F(Level14, BottleOnTheHeroIsDrunkOnce) {
  bottleOntoHero();
  h.wait(0.1);
  ASSERT_TRUE(layer->m_bDrank14);
  EXPECT_EQ(count("level14/hesui/1.png"), 1u);
  EXPECT_EQ(count("543.png"), 0u);
  ASSERT_EQ(count("543_result.png"), 1u);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pBottleBody14), layer->m_pBottle14);
  EXPECT_EQ(layer->m_pBottle14->imageName(), "543_result.png");
  // Hero and empty bottle are hidden while the drinking plays, then shown.
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 0);
  EXPECT_EQ(layer->m_pBottle14->getOpacity(), 0);
  h.wait(0.3);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 255);
  EXPECT_EQ(layer->m_pBottle14->getOpacity(), 255);

  // The empty bottle touching him again changes nothing.
  Node* empty = layer->m_pBottle14;
  bottleOntoHero();
  h.wait(0.3);
  EXPECT_EQ(count("level14/hesui/1.png"), 1u);
  EXPECT_EQ(layer->m_pBottle14, empty);
  EXPECT_FALSE(h.sawEvent("outcome lose 14"));
}

TEST_F(Level14, FireRectangleEdgesBurnTheThirstyHero) {
  // Just outside the 154 x 301 rectangle nothing happens.
  const Vec2 outside[] = {{599.9f, 100}, {755, 300}, {700, 20}, {700, 322}};
  for (Vec2 p : outside) {
    pinHeroPoint(layer, p);
    h.frames(1);
    EXPECT_FALSE(h.sawEvent("outcome lose 14")) << p.x << "," << p.y;
  }
  // Its left edge, exactly, burns him.
  pinHeroPoint(layer, {600, 100});
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome lose 14"));
  EXPECT_TRUE(h.sawEvent("effect medaodi.mp3"));
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_FALSE(layer->isScheduled("startLevel14"));
  EXPECT_FALSE(layer->m_bFireOut14);
}

TEST_F(Level14, DrunkHeroPutsTheFireOutOnceAndWalksOn) {
  bottleOntoHero();
  h.wait(0.5);
  ASSERT_TRUE(layer->m_bDrank14);
  pinHeroPoint(layer, {754, 321.5f});  // the far corner of the fire
  h.frames(1);
  EXPECT_TRUE(layer->m_bFireOut14);
  EXPECT_FALSE(h.sawEvent("outcome lose 14"));
  EXPECT_EQ(count("level14/laniao/1.png"), 1u);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 0);
  h.wait(1.1);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 255);
  EXPECT_EQ(layer->m_pFire14->getOpacity(), 0);
  // The fire stays in the layer, invisible, and the rectangle is harmless.
  EXPECT_EQ(layer->m_pFire14->getParent(), layer);
  pinHeroPoint(layer, kFireAt);
  h.wait(0.5);
  EXPECT_EQ(count("level14/laniao/1.png"), 1u);
  EXPECT_FALSE(h.sawEvent("outcome lose 14"));

  pinHeroPoint(layer, kDoorAt + Vec2(-59.9f, 0));
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 14"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 15"));
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
}

TEST_F(Level14, DoorFirstEndsTheTickBeforeTheFire) {
  // A hero who reaches the door inside the fire's rectangle wins: the
  // arrival is tested first and ends the tick.
  pinHeroPoint(layer, {750, 115.5f});
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 14"));
  EXPECT_FALSE(h.sawEvent("outcome lose 14"));
}

TEST_F(Level14, TapsAfterTheOutcomeChangeNothing) {
  pinHeroPoint(layer, kFireAt);
  h.frames(1);
  ASSERT_TRUE(h.sawEvent("outcome lose 14"));
  h.tap({383.5f, 417.5f});
  EXPECT_FALSE(h.sawEvent("effect clickbrick.mp3"));
  ASSERT_FALSE(layer->m_vecBlocks.empty());
  EXPECT_NE(layer->m_vecBlocks[0]->m_pBlockSprite, nullptr);
}
