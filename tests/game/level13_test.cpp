// Level 13: balls thrown up by springs in the gaps of a fixed floor.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kDoorAt{776.5f, 207.5f};
constexpr Vec2 kSpringAt[] = {{282.5f, 67.5f}, {433.5f, 70.5f}, {601.5f, 71.5f}};

// The bricks and the springs never move; the balls and the hero have had
// one world step by the time this is looked at.
const Placed kStart[] = {
    {"1769.png", {107.5f, 77}, 2},
    {"1769.png", {206.5f, 77}, 2},
    {"1769.png", {355.5f, 77}, 2},
    {"1769.png", {520.5f, 77}, 2},
    {"1769.png", {680.5f, 77}, 2},
    {"door1/1.png", kDoorAt, 1},
    {"spy_walk/1.png", {90, 186.5f}, 2},
    {"empty.png", {90, 186.5f}, 3},
    {"level13/1902.png", {277.5f, 159.5f}, 2},
    {"level13/1902.png", {436.5f, 210.5f}, 2},
    {"level13/1902.png", {600.5f, 262.5f}, 2},
    {"level13/tanhuan/1.png", kSpringAt[0], 1},
    {"level13/tanhuan/1.png", kSpringAt[1], 1},
    {"level13/tanhuan/1.png", kSpringAt[2], 1},
};

// Pinned with no speed left: the tick sees it exactly there, and a ball let
// go again starts from rest.
void pinStill(b2Body* body, Vec2 at) {
  pin(body, at);
  body->SetLinearVelocity(b2Vec2(0, 0));
}

struct Level13 : LevelTest<13, SlideIn::Wait> {
  b2Body* ball(int i) const { return layer->m_arrBallBody13[i]; }
  // Takes every ball out of play, high up and still.
  void parkBalls() {
    for (int i = 0; i < 3; ++i) pinStill(ball(i), {200.0f + 200 * i, 560});
  }
};

}  // namespace

TEST(Level13Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(13);
  expectPlaced(h, kStart, 1);
  HelloWorld* layer = h.layer();
  for (int i = 0; i < 3; ++i) {
    b2Body* ball = layer->m_arrBallBody13[i];
    b2Body* spring = layer->m_arrSpringBody13[i];
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(ball->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 25 / kPtm);
    EXPECT_EQ(HelloWorld::bodySprite(ball)->getUserData(), &HelloWorld::MYTRUE);
    EXPECT_EQ(spring->GetType(), b2_staticBody);
    EXPECT_EQ(HelloWorld::bodySprite(spring)->getUserData(), nullptr);
    EXPECT_NEAR(spring->GetPosition().x * kPtm, kSpringAt[i].x, 1e-3);
    EXPECT_NEAR(spring->GetPosition().y * kPtm, kSpringAt[i].y, 1e-3);
  }
  // The floor is fixed.
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    Node* s = HelloWorld::bodySprite(b);
    if (s && s->imageName() == "1769.png") {
      EXPECT_EQ(b->GetType(), b2_staticBody);
    }
  }
}

TEST_F(Level13, SpringThrowsABallWhoseCentreIsOnTheEdgeOfItsPicture) {
  parkBalls();
  const float speed = 0.5f * ball(0)->GetMass();
  // A table of centres on and just off the 49 x 73 rectangle of spring 0.
  const struct {
    Vec2 at;
    bool thrown;
  } cases[] = {
      {{307, 67.5f}, true},          // right edge
      {{258, 67.5f}, true},          // left edge
      {{282.5f, 104}, true},         // top edge
      {{307, 104}, true},            // corner
      {{307.0625f, 67.5f}, false},   // just right of it
      {{282.5f, 104.0625f}, false},  // just above it
  };
  for (const auto& c : cases) {
    pinStill(ball(0), c.at);
    h.frames(1);
    b2Vec2 v = ball(0)->GetLinearVelocity();
    if (c.thrown) {
      EXPECT_FLOAT_EQ(v.x, 0) << c.at.x << "," << c.at.y;
      EXPECT_FLOAT_EQ(v.y, speed) << c.at.x << "," << c.at.y;
    } else {
      EXPECT_EQ(v, b2Vec2(0, 0)) << c.at.x << "," << c.at.y;
    }
  }
}

TEST_F(Level13, EverySpringThrowsEveryBall) {
  parkBalls();
  // Ball 2 over spring 0 and ball 0 over spring 2: any ball, any spring.
  pinStill(ball(2), kSpringAt[0] + Vec2(0, 30));
  pinStill(ball(0), kSpringAt[2] + Vec2(0, 30));
  h.frames(1);
  EXPECT_FLOAT_EQ(ball(2)->GetLinearVelocity().y, 0.5f * ball(2)->GetMass());
  EXPECT_FLOAT_EQ(ball(0)->GetLinearVelocity().y, 0.5f * ball(0)->GetMass());
  EXPECT_FLOAT_EQ(ball(1)->GetLinearVelocity().y, 0);
}

TEST_F(Level13, TheHeroIsNeverThrown) {
  parkBalls();
  pinStill(layer->m_pSpyBody, kSpringAt[1] + Vec2(0, 20));
  h.frames(2);
  EXPECT_EQ(layer->m_pSpyBody->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_FALSE(h.sawEvent("outcome lose 13"));
}

TEST(Level13Balls, AnyBallOnTheHeroKnocksHimDownAndTheBallsFreeze) {
  for (int hit = 0; hit < 3; ++hit) {
    GameHarness g;
    g.gotoScreen(13);
    g.wait(0.6);
    HelloWorld* l = g.layer();
    for (int i = 0; i < 3; ++i) pinStill(l->m_arrBallBody13[i], {200.0f + 200 * i, 560});
    b2Body* b = l->m_arrBallBody13[hit];
    b2Vec2 hero = l->m_pSpyBody->GetPosition();
    b->SetEnabled(true);
    b->SetTransform(b2Vec2(hero.x, hero.y + 55 / kPtm), 0);
    b->SetLinearVelocity(b2Vec2(0, -3));
    ASSERT_TRUE(g.runUntilOutcome(2)) << "ball " << hit;
    EXPECT_TRUE(g.sawEvent("outcome lose 13"));
    EXPECT_EQ(l->m_pSpy->imageName(), "MeDaoDi.png");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HelloWorld::bodySprite(l->m_arrBallBody13[i]), nullptr);
    EXPECT_FALSE(l->isScheduled("startLevel13"));
  }
}

TEST_F(Level13, BallsTouchingEachOtherOrTheFloorEndNothing) {
  parkBalls();
  // Ball 0 dropped onto ball 1, on a brick well away from the hero.
  pinStill(ball(1), {520.5f, 160});
  ball(1)->SetEnabled(true);
  pinStill(ball(0), {520.5f, 215});
  ball(0)->SetEnabled(true);
  h.wait(1);
  EXPECT_FALSE(h.sawEvent("outcome lose 13"));
  EXPECT_FALSE(h.sawEvent("outcome win 13"));
}

TEST_F(Level13, DoorWinsStrictlyWithinSixtyAndSpringsStillActThatTick) {
  parkBalls();
  pinStill(layer->m_pSpyBody, kDoorAt + Vec2(60, -35));
  h.frames(2);
  EXPECT_FALSE(h.sawEvent("outcome win 13"));
  // A ball in a spring on the very tick the hero leaves is still thrown.
  pinStill(ball(1), kSpringAt[1]);
  pinStill(layer->m_pSpyBody, kDoorAt + Vec2(59.9f, -35));
  h.frames(1);
  EXPECT_TRUE(h.sawEvent("outcome win 13"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 14"));
  EXPECT_FLOAT_EQ(ball(1)->GetLinearVelocity().y, 0.5f * ball(1)->GetMass());
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pSpy, nullptr);
  // Taps after the win do nothing.
  h.tap({90, 186.5f});
  EXPECT_FALSE(layer->m_pSpyButton13->isEnabled());
}

TEST(Level13FirstBall, LeftAloneItStaysInItsGapInTheDefaultGameOnly) {
  struct Case {
    GameHarness::Rules rules;
    bool escapes;
  };
  for (const Case& c :
       {Case{GameHarness::Rules::Default, false}, Case{GameHarness::Rules::Classic, true}}) {
    SCOPED_TRACE(c.escapes ? "classic" : "default");
    GameHarness h(GameHarness::kNoProgress, c.rules);
    h.gotoScreen(13);
    b2Body* ball = h.layer()->m_arrBallBody13[0];
    // Its gap runs from 254 to 308; a ball 50 wide has 2 points either side.
    float farthest = 0;
    for (int frame = 0; frame < 600 && !h.sawEvent("outcome lose 13"); ++frame) {
      h.frames(1);
      farthest = std::max(farthest, std::abs(ball->GetPosition().x * kPtm - 281));
    }
    EXPECT_EQ(h.sawEvent("outcome lose 13"), c.escapes);
    if (c.escapes) {
      EXPECT_GT(farthest, 27);
    } else {
      EXPECT_LT(farthest, 2);
    }
  }
}
