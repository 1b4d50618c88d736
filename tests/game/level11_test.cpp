// Level 11: planks, wedges and the high door; nothing can hurt the hero.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kDoorAt{836.5f, 509.5f};

const Placed kStart[] = {
    {"1769.png", {84.5f, 77}, 2},        {"1769.png", {181.5f, 77}, 2},
    {"1769.png", {281.5f, 77}, 2},       {"1769.png", {802.5f, 77}, 2},
    {"door1/1.png", kDoorAt, 1},         {"475.png", {719.5f, 450.5f}, 2},
    {"475.png", {718.5f, 336.5f}, 2},    {"475.png", {562.5f, 254.5f}, 2},
    {"475.png", {400.5f, 299.5f}, 2},    {"475.png", {405.5f, 177.5f}, 2},
    {"spy_walk/1.png", {78, 191.5f}, 2}, {"empty.png", {78, 191.5f}, 3},
    {"xiepo.png", {755, 509.5f}, 2},     {"xiepo.png", {600, 313.5f}, 2},
    {"xiepo.png", {437, 359.5f}, 2},     {"xiepo.png", {282, 159.5f}, 2},
};

b2Body* bodyOf(HelloWorld* layer, Node* sprite) {
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    if (HelloWorld::bodySprite(b) == sprite) return b;
  }
  return nullptr;
}

struct Level11 : LevelTest<11, SlideIn::Wait> {};

}  // namespace

TEST(Level11Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(11);
  // The first world step has run by then, and a brick built overlapping a
  // wall has been pushed out by a point or two.
  expectPlaced(h, kStart, 2);
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 4u);
  EXPECT_EQ(h.nodesWithImage("xiepo.png").size(), 4u);
  // The wedges have no user data: they follow their bodies without turning.
  for (Node* wedge : h.nodesWithImage("xiepo.png")) EXPECT_EQ(wedge->getUserData(), nullptr);
  HelloWorld* layer = h.layer();
  EXPECT_EQ(layer->m_vecBlocks.size(), 5u);
  // The hint marks the fourth plank and the first.
  ASSERT_EQ(layer->m_vecHintSprites.size(), 2u);
  EXPECT_EQ(layer->m_vecHintSprites[0]->getPosition(), Vec2(400.5f, 299.5f));
  EXPECT_EQ(layer->m_vecHintSprites[1]->getPosition(), Vec2(719.5f, 450.5f));
  for (Node* hint : layer->m_vecHintSprites) EXPECT_EQ(hint->getOpacity(), 0);
}

TEST_F(Level11, TappedPlankLetsItsWedgeFallWithoutTurningIt) {
  Node* wedge = nodeNear(h, "xiepo.png", {437, 359.5f}, 10);
  ASSERT_NE(wedge, nullptr);
  b2Body* body = bodyOf(layer, wedge);
  ASSERT_NE(body, nullptr);
  // Give the wedge a spin as it drops: its picture still stays upright.
  h.tap({400.5f, 299.5f});
  body->SetAngularVelocity(3);
  h.wait(1);
  EXPECT_LT(wedge->getPositionY(), 300);
  EXPECT_NE(body->GetAngle(), 0);
  EXPECT_EQ(wedge->getRotation(), 0);
  EXPECT_TRUE(h.sawEvent("effect clickbrick.mp3"));
}

TEST_F(Level11, NothingTheHeroTouchesEndsTheLevel) {
  // Roll the hero into everything there is: the wedge, the planks, the
  // bricks and the walls. The level has no way to be lost.
  for (int i = 0; i < 8; ++i) {
    b2Vec2 p = layer->m_pSpyBody->GetPosition();
    h.tap({p.x * kPtm, p.y * kPtm + 35});
    h.wait(0.5);
  }
  h.tap({562.5f, 254.5f});
  h.tap({405.5f, 177.5f});
  h.wait(10);
  EXPECT_FALSE(h.sawEvent("outcome lose 11"));
  EXPECT_FALSE(h.sawEvent("effect medaodi.mp3"));
}

TEST_F(Level11, HighDoorWinsAndUnlocksLevel12) {
  b2Body* hero = layer->m_pSpyBody;
  hero->SetEnabled(false);
  hero->SetTransform(b2Vec2((kDoorAt.x - 59.9f) / kPtm, (kDoorAt.y - 35) / kPtm), 0);
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 11"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 12"));
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pDoor->getPosition(), kDoorAt);
  EXPECT_FALSE(layer->m_pSpyButton11->isEnabled());
  // Taps on a plank after the outcome leave it in place.
  h.tap({719.5f, 450.5f});
  EXPECT_NE(layer->m_vecBlocks[0]->m_pBlockSprite, nullptr);
  EXPECT_TRUE(layer->m_vecBlocks[0]->isEnabled());
}
