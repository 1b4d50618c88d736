// Level 15: the spring that throws the ball, the gunman's range, the ball's
// two ways of hitting (hero and gunman) and the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kGunmanAt{720, 98.5f};
const Vec2 kSpringAt{384.5f, 70.5f};
const Vec2 kDoorAt{799.5f, 115.5f};

// The ball parked out of everyone's way.
void parkBall(HelloWorld* layer) { fixBody(layer->m_pBallBody15, Vec2(850, 500)); }

struct Level15 : LevelTest<15> {};

TEST_F(Level15, BuildsTheRoomAsLaidOut) {
  // Crates settle by a hair in the first tick.
  expectObjects(h, withinEach(1, 4),
                {
                    {"475.png", {257.5f, 300.5f}, 2, {163, 41}, 255},
                    {"1769.png", {86.5f, 77}, 2, {95, 90}, 255},
                    {"1769.png", {190.5f, 74}, 2, {95, 90}, 255},
                    {"1769.png", {294.5f, 77}, 2, {95, 90}, 255},
                    {"1769.png", {258.5f, 365}, 2, {95, 90}, 255},
                    {"door1/1.png", kDoorAt, 1, {131, 171}, 255},
                    {"spy_walk/1.png", {90, 186.5f}, 2, {76, 139}, 255},
                    {"level15/1902.png", {384.5f, 109.5f}, 2, {71, 71}, 255},
                    {"level15/tanhuan/1.png", kSpringAt, 1, {49, 73}, 255},
                    {"level15/kaiqiang/1.png", kGunmanAt, 2, {334, 295}, 255},
                    // The plank's hint picture, hidden until the hint button.
                    {"475.png", {257.5f, 300.5f}, 0, {163, 41}, 0},
                });
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 4u);
  ASSERT_EQ(layer->m_vecHintSprites.size(), 1u);
  EXPECT_EQ(layer->m_vecHintSprites[0]->imageName(), "475.png");

  // The hero's tap area covers him, above the blocks.
  Node* tapArea = layer->m_pSpyButton15;
  ASSERT_NE(tapArea, nullptr);
  EXPECT_EQ(tapArea->getLocalZOrder(), 3);
  EXPECT_NEAR(tapArea->getPosition().x, 90, 0.5);
  EXPECT_NEAR(tapArea->getPosition().y, 186.5f, 0.5);
  EXPECT_FLOAT_EQ(tapArea->getContentSize().width, 76);
  EXPECT_FLOAT_EQ(tapArea->getContentSize().height, 139);
  EXPECT_FALSE(layer->m_bGunmanDown15);
  EXPECT_TRUE(layer->isScheduled("startLevel15"));
}

TEST_F(Level15, BodiesHaveTheirKindsAndSizes) {
  struct Case {
    const char* what;
    b2Body* body;
    b2BodyType type;
    b2Shape::Type shape;
    float radius;  // design points, circles only
    Vec2 at;
  };
  const Case cases[] = {
      {"hero", layer->m_pSpyBody, b2_dynamicBody, b2Shape::e_circle, 25, {90, 151.5f}},
      {"ball", layer->m_pBallBody15, b2_dynamicBody, b2Shape::e_circle, 25, {384.5f, 109.5f}},
      {"spring", layer->m_pSpringBody15, b2_staticBody, b2Shape::e_polygon, 0, kSpringAt},
      {"gunman", layer->m_pGunmanBody15, b2_staticBody, b2Shape::e_circle, 40, kGunmanAt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.body, nullptr);
    EXPECT_EQ(c.body->GetType(), c.type);
    b2Fixture* fixture = c.body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetType(), c.shape);
    if (c.shape == b2Shape::e_circle) {
      EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius * kPtm, c.radius);
    }
    EXPECT_NEAR(c.body->GetPosition().x * kPtm, c.at.x, 0.5);
    EXPECT_NEAR(c.body->GetPosition().y * kPtm, c.at.y, 1);
  }
  // The spring is a thin pad, 49 x 10.
  auto* pad = static_cast<b2PolygonShape*>(layer->m_pSpringBody15->GetFixtureList()->GetShape());
  ASSERT_EQ(pad->m_count, 4);
  b2Vec2 low = pad->m_vertices[0], high = pad->m_vertices[0];
  for (int i = 1; i < pad->m_count; ++i) {
    low = b2Min(low, pad->m_vertices[i]);
    high = b2Max(high, pad->m_vertices[i]);
  }
  EXPECT_NEAR((high.x - low.x) * kPtm, 49, 0.01);
  EXPECT_NEAR((high.y - low.y) * kPtm, 10, 0.01);
  // The bodies drive their pictures; the ball's picture is not turned.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pGunmanBody15), layer->m_pGunman15);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpringBody15)->imageName(), "level15/tanhuan/1.png");
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pBallBody15)->getUserData(), nullptr);
}

// Whether the spring throws depends only on where the ball's centre is: the
// whole 49 x 73 picture around the spring counts, edges included.
TEST_F(Level15, SpringThrowsABallWhoseCentreIsInItsBoxEdgesIncluded) {
  struct Case {
    Vec2 offset;  // ball centre relative to the spring's centre
    bool thrown;
  };
  const Case cases[] = {
      {{0, 36.5f}, true},       {{0, 37}, false},  {{24.5f, 0}, true}, {{25, 0}, false},
      {{-24.5f, -36.5f}, true}, {{-25, 0}, false}, {{0, -37}, false},
  };
  b2Body* ball = layer->m_pBallBody15;
  const float throwSpeed = 0.5f * ball->GetMass();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
    ball->SetTransform(metres(kSpringAt + c.offset), 0);
    ball->SetLinearVelocity(b2Vec2(0, 0));
    layer->springThrow15();
    EXPECT_FLOAT_EQ(ball->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(ball->GetLinearVelocity().y, c.thrown ? throwSpeed : 0);
  }
}

TEST_F(Level15, ThrowIsHalfTheBallsMassStraightUp) {
  b2Body* ball = layer->m_pBallBody15;
  // A circle 50 points across at 32 points a metre, density 100.
  const float radius = 25 / kPtm;
  EXPECT_NEAR(ball->GetMass(), 100 * b2_pi * radius * radius, 0.01);
  // Dropped from its start, the ball comes into the box and leaves it
  // straight upwards at half its mass in metres per second.
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    h.frames(1);
    fastest = std::max(fastest, ball->GetLinearVelocity().y);
    EXPECT_NEAR(ball->GetPosition().x * kPtm, 384.5f, 0.01);
  }
  EXPECT_NEAR(fastest, 0.5f * ball->GetMass(), 0.5);
  EXPECT_FALSE(lost());
}

TEST_F(Level15, StaticBallIsNotThrown) {
  b2Body* ball = layer->m_pBallBody15;
  ball->SetType(b2_staticBody);
  ball->SetTransform(metres(kSpringAt), 0);
  layer->springThrow15();
  EXPECT_FLOAT_EQ(ball->GetLinearVelocity().y, 0);
}

// The gunman measures from his picture's centre to the hero's picture's
// centre, and shoots only when that is strictly less than 200.
TEST_F(Level15, GunmanShootsOnlyWithinTwoHundredOfTheHerosPicture) {
  struct Case {
    Vec2 heroPicture;
    bool shot;
  };
  const Case cases[] = {
      {{520, 98.5f}, false},  // exactly 200
      {{720, 298.5f}, false},
      // The body is 170 from him, but the picture 205: safe.
      {{720, 303.5f}, false},
  };
  parkBall(layer);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroPicture.x) + ", " + std::to_string(c.heroPicture.y));
    fixHeroPoint(layer, c.heroPicture);
    h.frames(3);
    EXPECT_EQ(lost(), c.shot);
  }
  fixHeroPoint(layer, Vec2(520.1f, 98.5f));
  h.frames(1);
  EXPECT_TRUE(lost());
}

TEST_F(Level15, GunmanShotShowsTheBlastTheFallenHeroAndHisFiring) {
  parkBall(layer);
  fixHeroPoint(layer, Vec2(560, 92));
  h.frames(2);
  ASSERT_TRUE(lost());
  EXPECT_EQ(h.countEvents("outcome lose 15"), 1u);
  EXPECT_EQ(h.countEvents("effect baoza.mp3"), 1u);
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_FALSE(layer->isScheduled("startLevel15"));

  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_NEAR(layer->m_pSpy->getPositionX(), 560, 0.5);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), nullptr);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pGunmanBody15), nullptr);

  ASSERT_NE(layer->m_pGunman15, nullptr);
  EXPECT_EQ(layer->m_pGunman15->imageName(), "level2/kaiqiang/1.png");
  EXPECT_NEAR(layer->m_pGunman15->getPositionX(), kGunmanAt.x, 0.01);
  EXPECT_NE(nodeAt(h, "level2/baoza1/1.png", kGunmanAt + Vec2(-200, 0)), nullptr);
  EXPECT_EQ(nodeAt(h, "level15/kaiqiang/1.png", kGunmanAt), nullptr);
}

TEST_F(Level15, BallOnTheHeroKnocksHimDown) {
  fixHeroPoint(layer, Vec2(560, 400));
  b2Body* ball = layer->m_pBallBody15;
  ball->SetTransform(metres(Vec2(560, 500)), 0);
  ball->SetLinearVelocity(b2Vec2(0, -5));
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(lost());
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_EQ(h.countEvents("effect baoza.mp3"), 0u);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_FALSE(layer->isScheduled("startLevel15"));
}

// Drops the ball onto the gunman's head.
void dropBallOnGunman(GameHarness& h, HelloWorld* layer) {
  b2Body* ball = layer->m_pBallBody15;
  ball->SetTransform(metres(kGunmanAt + Vec2(0, 80)), 0);
  ball->SetLinearVelocity(b2Vec2(0, -3));
  for (int i = 0; i < 60 && !layer->m_bGunmanDown15; ++i) h.frames(1);
}

TEST_F(Level15, BallKnocksTheGunmanOutOnceAndThenPassesThroughHim) {
  dropBallOnGunman(h, layer);
  ASSERT_TRUE(layer->m_bGunmanDown15);
  // The body is switched off after the step, not inside it.
  EXPECT_FALSE(layer->m_pGunmanBody15->IsEnabled());
  ASSERT_NE(layer->m_pGunman15, nullptr);
  EXPECT_EQ(layer->m_pGunman15->imageName(), "level15/kaiqiang_result.png");
  EXPECT_EQ(layer->m_pGunman15->getLocalZOrder(), 2);
  EXPECT_FLOAT_EQ(layer->m_pGunman15->getContentSize().width, 334);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pGunmanBody15), layer->m_pGunman15);
  EXPECT_EQ(nodeAt(h, "level15/kaiqiang/1.png", kGunmanAt), nullptr);

  // The ball falls on through where he stood, and nothing else changes,
  // even if the pair were reported again.
  Node* knockedOut = layer->m_pGunman15;
  layer->beginContact15(layer->m_pBallBody15, layer->m_pGunmanBody15);
  EXPECT_EQ(layer->m_pGunman15, knockedOut);
  h.wait(1);
  EXPECT_LT(layer->m_pBallBody15->GetPosition().y * kPtm, kGunmanAt.y);
  EXPECT_EQ(layer->m_pGunman15, knockedOut);
  EXPECT_EQ(h.nodesWithImage("level15/kaiqiang_result.png").size(), 1u);
  EXPECT_FALSE(lost());
}

// Stands between the world and the layer to see what the layer did by the
// time each contact callback returns.
struct ContactProbe : b2ContactListener {
  HelloWorld* layer = nullptr;
  bool downInsideStep = false;
  bool disabledInsideStep = false;
  void BeginContact(b2Contact* contact) override {
    layer->BeginContact(contact);
    if (layer->m_bGunmanDown15) {
      downInsideStep = true;
      if (!layer->m_pGunmanBody15->IsEnabled()) disabledInsideStep = true;
    }
  }
};

TEST_F(Level15, GunmanBodyIsSwitchedOffOnlyAfterTheStep) {
  ContactProbe probe;
  probe.layer = layer;
  layer->m_pB2World->SetContactListener(&probe);
  dropBallOnGunman(h, layer);
  layer->m_pB2World->SetContactListener(layer);
  ASSERT_TRUE(layer->m_bGunmanDown15);
  EXPECT_TRUE(probe.downInsideStep);
  EXPECT_FALSE(probe.disabledInsideStep);
  EXPECT_FALSE(layer->m_pGunmanBody15->IsEnabled());
}

TEST_F(Level15, KnockedOutGunmanLetsTheHeroPass) {
  dropBallOnGunman(h, layer);
  ASSERT_TRUE(layer->m_bGunmanDown15);
  parkBall(layer);
  fixHeroPoint(layer, Vec2(660, 92));
  h.wait(1);
  EXPECT_FALSE(lost());
  EXPECT_FALSE(won());
}

// The door opens for a hero strictly closer than 60.
TEST_F(Level15, DoorWinsStrictlyWithinSixty) {
  dropBallOnGunman(h, layer);
  ASSERT_TRUE(layer->m_bGunmanDown15);
  parkBall(layer);
  fixHeroPoint(layer, kDoorAt - Vec2(60, 0));
  h.frames(3);
  EXPECT_FALSE(won());
  fixHeroPoint(layer, kDoorAt - Vec2(59.9f, 0));
  h.frames(1);
  ASSERT_TRUE(won());
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 16"));
  EXPECT_TRUE(h.sawEvent("effect jumpdoor.mp3"));
  EXPECT_EQ(layer->m_pSpy, nullptr);
  EXPECT_FALSE(layer->m_pSpyButton15->isEnabled());
  ASSERT_NE(layer->m_pDoor, nullptr);
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pDoor->getLocalZOrder(), 1);
}

TEST_F(Level15, TapsAfterTheOutcomeChangeNothing) {
  parkBall(layer);
  fixHeroPoint(layer, Vec2(560, 92));
  h.frames(2);
  ASSERT_TRUE(lost());
  h.wait(0.6);
  h.tap({257.5f, 300.5f});  // the plank
  h.tap({560, 92});         // the fallen hero
  EXPECT_NE(nodeAt(h, "475.png", {257.5f, 300.5f}), nullptr);
  EXPECT_EQ(h.countEvents("effect clickbrick.mp3"), 0u);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(h.countEvents("outcome lose 15"), 1u);
  EXPECT_FALSE(won());
}

TEST_F(Level15, PlankTapDropsTheHighCrate) {
  h.wait(0.6);
  h.tap({257.5f, 300.5f});
  EXPECT_EQ(h.countEvents("effect clickbrick.mp3"), 1u);
  h.wait(2);
  // The fourth crate has come down onto the two crates below it.
  Node* high = nullptr;
  for (Node* crate : h.nodesWithImage("1769.png")) {
    if (std::fabs(crate->getPositionX() - 258.5f) < 10) high = crate;
  }
  ASSERT_NE(high, nullptr);
  EXPECT_LT(high->getPositionY(), 200);
  EXPECT_FALSE(lost());
}

// The level needs the player in both games: left alone the ball bounces on for
// good, and dropping the high crate alone only walls the hero in; the gunman
// stands and nothing ends the level.
TEST(Level15Rules, NeitherWaitingNorThePlankAloneEndsTheLevel) {
  struct Case {
    GameHarness::Rules rules;
    bool tapPlank;
  };
  for (const Case& c :
       {Case{GameHarness::Rules::Default, false}, Case{GameHarness::Rules::Default, true},
        Case{GameHarness::Rules::Classic, false}, Case{GameHarness::Rules::Classic, true}}) {
    SCOPED_TRACE(testing::Message()
                 << (c.rules == GameHarness::Rules::Classic ? "classic" : "default")
                 << (c.tapPlank ? ", plank tapped" : ", left alone"));
    GameHarness h(GameHarness::kNoProgress, c.rules);
    h.gotoScreen(15);
    HelloWorld* layer = h.layer();
    ASSERT_NE(layer, nullptr);
    h.wait(0.6);
    if (c.tapPlank) h.tap({257.5f, 300.5f});
    h.wait(17.4);
    // The ball still reaches the top of the room in the last two seconds.
    float highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
      h.frames(1);
      highest = std::max(highest, layer->m_pBallBody15->GetPosition().y * kPtm);
    }
    EXPECT_GT(highest, 450);
    EXPECT_FALSE(layer->m_bGunmanDown15);
    EXPECT_FALSE(h.sawEvent("outcome win 15"));
    EXPECT_FALSE(h.sawEvent("outcome lose 15"));
  }
}

}  // namespace
