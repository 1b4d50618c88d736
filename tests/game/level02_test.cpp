// Level 2: the gunman, the extinguisher and its trigger.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kGunman(735, 190.5f);

struct Level2 : LevelSession {
  Level2() : LevelSession({2}) {}
  // Drops the trigger from just above onto the extinguisher lying on the
  // crates; true when the two bodies met.
  bool dropTriggerOnExtinguisher() {
    const b2Vec2 ball = layer->m_pExtinguisherBody2->GetPosition();
    b2Body* trigger = layer->m_pTriggerBody2;
    trigger->SetLinearVelocity(b2Vec2(0, 0));
    trigger->SetAngularVelocity(0);
    trigger->SetTransform(b2Vec2(ball.x, ball.y + (23 + 39 + 4) / kPtm), 0);
    bool met = false;
    for (int i = 0; i < 60 && !met; ++i) {
      h.frames(1);
      met = touching(trigger, layer->m_pExtinguisherBody2);
    }
    h.wait(0.5);
    return met;
  }
  void removePlankAndBrick() {
    h.wait(0.6);
    h.tap({364.5f, 413.5f});
    h.tap({502.5f, 415.5f});
    h.wait(2.5);
  }
};

}  // namespace

TEST(Level02Start, PicturesStandWhereTheLevelPutsThem) {
  Level2 level;
  const Placed pictures[] = {
      {"1769.png", {79.5f, 77}, 2},         {"1769.png", {183.5f, 77}, 2},
      {"1769.png", {283.5f, 77}, 2},        {"1769.png", {385.5f, 77}, 2},
      {"1769.png", {486.5f, 77}, 2},        {"1769.png", {590.5f, 77}, 2},
      {"1769.png", {692.5f, 77}, 2},        {"1769.png", {789.5f, 77}, 2},
      {"door1/1.png", {838.5f, 207.5f}, 1}, {"level2/kaiqiang/1.png", {735, 190.5f}, 2},
      {"spy_walk/1.png", {93, 191.5f}, 2},  {"475.png", {364.5f, 413.5f}, 2},
      {"brick.png", {502.5f, 415.5f}, 2},   {"929.png", {383, 486}, 2},
      {"543.png", {503, 472}, 2},
  };
  expectShown(level.h, pictures, 2);
  // The last crate starts 5 points into the right wall, which pushes it back
  // at once.
  EXPECT_TRUE(shownAt(level.h, {"1769.png", {885.5f, 77}, 2}, 6));
  EXPECT_EQ(level.h.nodesWithImage("1769.png").size(), 9u);
  EXPECT_FALSE(level.layer->m_bSprayed2);

  ASSERT_NO_FATAL_FAILURE(
      expectHints(level.layer, {{"475.png", {364.5f, 413.5f}}, {"brick.png", {502.5f, 415.5f}}}));
  expectHintsHidden(level.layer);
}

TEST(Level02Start, BodiesSitUnderTheirPictures) {
  Level2 level;
  HelloWorld* layer = level.layer;
  ASSERT_NO_FATAL_FAILURE(expectBodies(
      {
          {layer->m_pSpyBody, b2_dynamicBody, {93, 156.5f}},
          {layer->m_pPlankBody2, b2_staticBody, {364.5f, 413.5f}},
          {layer->m_pBrickBody2, b2_staticBody, {502.5f, 415.5f}},
          {layer->m_pExtinguisherBody2, b2_dynamicBody, {383, 456}},
          {layer->m_pTriggerBody2, b2_dynamicBody, {503, 472}},
      },
      0.5, 2));
  // The extinguisher's picture rides 30 points above its ball.
  EXPECT_NEAR(
      layer->m_pExtinguisher2->getPositionY() - layer->m_pExtinguisherBody2->GetPosition().y * kPtm,
      30, 1e-3);
  EXPECT_EQ(layer->m_pTrigger2->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pExtinguisher2->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(layer->m_pPlankButton2->m_pBlockBody, layer->m_pPlankBody2);
  EXPECT_EQ(layer->m_pBrickButton2->m_pBlockBody, layer->m_pBrickBody2);
  EXPECT_EQ(layer->m_pSpyButton2->getLocalZOrder(), 3);
}

// Level 14 shows the same object as a bottle; here it is drawn as the hammer
// that strikes the extinguisher's lever, before and after, under its own name.
TEST(Level02Start, TriggerIsDrawnAsAHammerNotLevel14sBottle) {
  {
    Level2 level;
    EXPECT_EQ(level.layer->m_pTrigger2->imageName(), "543.png");
    EXPECT_EQ(level.layer->m_pTrigger2->frameName(), "level2/trigger.png");
    EXPECT_EQ(level.layer->m_pTrigger2->getContentSize(), engine::Size(30, 78));
  }
  LevelSession bottle({14});
  ASSERT_NE(bottle.layer, nullptr);
  EXPECT_EQ(bottle.layer->m_pBottle14->frameName(), "543.png");
}

struct RangeCase {
  float gap;  // from the gunman's centre to the hero's picture, straight left
  bool shot;
};

class Level02GunmanRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Level02GunmanRange, FiresOnlyWithinTwoHundredPoints) {
  Level2 level;
  level.h.wait(0.6);
  const Vec2 hero = kGunman - Vec2(GetParam().gap, 0);
  holdHeroAt(level.layer, hero);
  level.h.frames(2);
  const bool shot = GetParam().shot;
  EXPECT_EQ(level.h.sawEvent("outcome lose 2"), shot);
  EXPECT_EQ(level.h.sawEvent("effect baoza.mp3"), shot);
  EXPECT_EQ(level.h.sawEvent("effect medaodi.mp3"), shot);
  EXPECT_EQ(level.layer->isScheduled("startLevel2"), !shot);
  EXPECT_EQ(shownAt(level.h, {"MeDaoDi.png", hero, 0}, 0.01f), shot);
  // The explosion bursts between the two, and the gunman fires.
  EXPECT_EQ(shownAt(level.h, {"level2/baoza1/1.png", kGunman - Vec2(200, 0), 1}, 0), shot);
  ASSERT_NE(level.layer->m_pGunman2, nullptr);
  EXPECT_EQ(level.layer->m_pGunman2->getNumberOfRunningActions() > 0, shot);
  EXPECT_EQ(level.h.nodesWithImage("level2/kaiqiang/1.png").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Level02GunmanRange,
                         ::testing::Values(RangeCase{200.0f, false}, RangeCase{199.9f, true}));

TEST(Level02Spray, TriggerOnExtinguisherDisarmsTheGunmanOnce) {
  Level2 level;
  level.removePlankAndBrick();
  ASSERT_FALSE(level.layer->m_bSprayed2);  // the trigger landing on the crates did nothing
  ASSERT_FALSE(level.h.sawEvent("effect pengwu.mp3"));

  ASSERT_TRUE(level.dropTriggerOnExtinguisher());
  ASSERT_TRUE(level.layer->m_bSprayed2);
  EXPECT_EQ(level.h.countEvents("effect pengwu.mp3"), 1u);
  engine::Sprite* foam = level.layer->m_pGunman2;
  engine::Sprite* spent = level.layer->m_pTrigger2;
  EXPECT_EQ(foam->imageName(), "level2/miehuoqi_result.png");
  EXPECT_EQ(foam->getPosition(), Vec2(739, 197.5f));
  EXPECT_EQ(foam->getOpacity(), 255);
  EXPECT_TRUE(level.h.nodesWithImage("level2/kaiqiang/1.png").empty());
  EXPECT_EQ(spent->imageName(), "543_result.png");
  EXPECT_EQ(spent->frameName(), "level2/trigger_result.png");
  EXPECT_EQ(spent->getContentSize(), engine::Size(43, 77));
  EXPECT_EQ(HelloWorld::bodySprite(level.layer->m_pTriggerBody2), spent);
  EXPECT_EQ(spent->getUserData(), nullptr);  // the spent trigger does not turn
  EXPECT_TRUE(shownAt(level.h, {"level2/baoza1/1.png", kGunman, 1}, 0));
  EXPECT_EQ(level.h.nodesWithImage("level2/pengwu/1.png").size(), 1u);

  // The two part, then meet again: nothing more happens.
  holdBodyAt(level.layer->m_pTriggerBody2, Vec2(200, 500));
  level.h.frames(3);
  ASSERT_FALSE(touching(level.layer->m_pTriggerBody2, level.layer->m_pExtinguisherBody2));
  level.layer->m_pTriggerBody2->SetGravityScale(1);
  ASSERT_TRUE(level.dropTriggerOnExtinguisher());
  level.h.wait(1);
  EXPECT_EQ(level.h.countEvents("effect pengwu.mp3"), 1u);
  EXPECT_EQ(level.h.countEvents("effect baoza.mp3"), 1u);
  EXPECT_EQ(level.layer->m_pGunman2, foam);
  EXPECT_EQ(level.layer->m_pTrigger2, spent);
  EXPECT_EQ(level.h.nodesWithImage("level2/pengwu/1.png").size(), 1u);
}

TEST(Level02Spray, FoamAndBangShowLateAndTheBangSoundsLater) {
  Level2 level;
  level.removePlankAndBrick();
  const b2Vec2 ball = level.layer->m_pExtinguisherBody2->GetPosition();
  holdBodyAt(level.layer->m_pTriggerBody2, Vec2(ball.x * kPtm, ball.y * kPtm + 23 + 39 + 4));
  level.layer->m_pTriggerBody2->SetLinearVelocity(b2Vec2(0, -3));
  for (int i = 0; i < 60 && !level.layer->m_bSprayed2; ++i) level.h.frames(1);
  ASSERT_TRUE(level.layer->m_bSprayed2);
  // Right after the spray: neither the disarmed gunman nor the bang shows
  // yet, and the bang has not sounded.
  EXPECT_EQ(level.layer->m_pGunman2->getOpacity(), 0);
  Node* bang = level.h.firstWithImage("level2/baoza1/1.png");
  ASSERT_NE(bang, nullptr);
  EXPECT_EQ(bang->getOpacity(), 0);
  EXPECT_FALSE(level.h.sawEvent("effect baoza.mp3"));
  level.h.wait(1);
  EXPECT_EQ(level.layer->m_pGunman2->getOpacity(), 255);
  EXPECT_EQ(bang->getOpacity(), 255);
  EXPECT_EQ(level.h.countEvents("effect baoza.mp3"), 1u);
}

TEST(Level02Spray, AfterItTheHeroWalksPastTheGunmanToTheDoor) {
  Level2 level;
  level.removePlankAndBrick();
  ASSERT_TRUE(level.dropTriggerOnExtinguisher());
  ASSERT_TRUE(level.layer->m_bSprayed2);
  holdHeroAt(level.layer, kGunman - Vec2(100, 0));
  level.h.wait(0.5);
  EXPECT_FALSE(level.h.sawEvent("outcome lose 2"));
  const Vec2 door(838.5f, 207.5f);
  holdHeroAt(level.layer, door + Vec2(0, 59.9f));
  level.h.frames(2);
  EXPECT_TRUE(level.h.sawEvent("outcome win 2"));
  EXPECT_TRUE(level.h.sawEvent("store ROOKWARDEN_LEVEL 3"));
  // The door opens only as the hero goes through it.
  EXPECT_TRUE(shownAt(level.h, {"door1/2.png", door, 1}, 0));
  EXPECT_TRUE(level.h.nodesWithImage("door1/1.png").empty());
  EXPECT_EQ(level.layer->m_pSpy, nullptr);
  EXPECT_FALSE(level.layer->m_pSpyButton2->isEnabled());
}

TEST(Level02Outcome, TapsAfterTheLossChangeNothing) {
  Level2 level;
  level.h.wait(0.6);
  holdHeroAt(level.layer, kGunman - Vec2(150, 0));
  level.h.frames(2);
  ASSERT_TRUE(level.h.sawEvent("outcome lose 2"));
  level.h.tap({364.5f, 413.5f});
  level.h.tap({502.5f, 415.5f});
  level.h.wait(1);
  EXPECT_FALSE(level.h.sawEvent("effect clickbrick.mp3"));
  EXPECT_NE(level.layer->m_pPlankBody2, nullptr);
  EXPECT_NE(level.layer->m_pBrickBody2, nullptr);
  EXPECT_EQ(level.h.countEvents("outcome lose 2"), 1u);
  EXPECT_FALSE(level.h.sawEvent("outcome win 2"));
}

// The default rules: a tap sends the hero on with a small hop, so that he
// gets over the extinguisher and the trigger once they lie in his way.
TEST(Level02Default, ATapSendsTheHeroOnWithAHop) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(2);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  layer->clickSpyLevel1(layer->m_pSpyButton2, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 3, 1e-4);
  EXPECT_NEAR(after.y - before.y, 5, 1e-4);
}
