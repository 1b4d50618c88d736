// Level 4: two towers of loose blocks over a deadly slab, the enemy on the
// right tower and the door on the right.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "tests/game/LevelTestSupport.h"
#include "tests/game/TowerBlocks.h"

using engine::Vec2;

namespace {

const Vec2 kDoorAt{770.5f, 204.5f};
const Vec2 kHeroAt{243, 440.5f};
const Vec2 kEnemyAt{518.5f, 418.5f};
// Top of the invisible slab.
constexpr float kSlabTop = 58.5f;
constexpr float kEnemyRadius = 40;

struct Level04 : LevelTest<4> {
  // Drops the enemy's body onto the slab at x, out of the towers' way.
  void dropEnemyOnSlab(float x) {
    place(layer->m_pEnemyBody4, Vec2(x, kSlabTop + kEnemyRadius + 1), true);
    ASSERT_TRUE(runUntilTouching(h, layer->m_pEnemyBody4, layer->m_pFloorBody));
  }
};

// Before the first tick, so that nothing has settled yet.
TEST(Level04Start, EverythingStandsWhereTheLevelPutsIt) {
  GameHarness h;
  rookwarden_goto_screen(4);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectBuilt({
      {layer->m_pDoor, "door1/1.png", kDoorAt, 1},
      {layer->m_pSpy, "spy_walk/1.png", kHeroAt, 2},
      {layer->m_pSpyButton4, nullptr, kHeroAt, 3},
      {layer->m_pEnemy4, "level4/enemy4_daodi/1.png", kEnemyAt, 2},
  }));
  EXPECT_EQ(layer->m_pSpy->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(layer->m_pEnemy4->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_FALSE(layer->m_bEnemyDown4);
  EXPECT_TRUE(layer->isScheduled("startLevel4"));

  ASSERT_NO_FATAL_FAILURE(expectTowerBlocks(layer));
  // The blocks stay upright, and their tap areas share their z-order.
  for (std::size_t i = 0; i < std::size(kTowerBlocks); ++i) {
    PaintButton* button = layer->m_vecBlocks[i];
    EXPECT_EQ(button->m_pBlockSprite->getUserData(), &HelloWorld::MYFALSE) << i;
    EXPECT_EQ(button->getLocalZOrder(), 2) << i;
  }

  ASSERT_NO_FATAL_FAILURE(
      expectHints(layer, {{"brick.png", {208.5f, 118.5f}}, {"brick.png", {578.5f, 115.5f}}}));
  expectHintsHidden(layer);
}

TEST_F(Level04, BodiesHaveTheLevelsShapes) {
  const struct {
    b2Body* body;
    b2BodyType type;
    Vec2 at;
    float radius;  // 0 for the slab's box
  } bodies[] = {
      {layer->m_pSpyBody, b2_dynamicBody, kHeroAt - Vec2(0, 35), kHeroRadius},
      {layer->m_pEnemyBody4, b2_dynamicBody, kEnemyAt, kEnemyRadius},
      {layer->m_pFloorBody, b2_staticBody, {467, 31}, 0},
  };
  for (const auto& b : bodies) {
    ASSERT_NE(b.body, nullptr);
    EXPECT_EQ(b.body->GetType(), b.type);
    EXPECT_NEAR(points(b.body->GetPosition()).x, b.at.x, 0.5);
    EXPECT_NEAR(points(b.body->GetPosition()).y, b.at.y, 0.5);
    const b2Shape* shape = b.body->GetFixtureList()->GetShape();
    if (b.radius > 0) {
      ASSERT_EQ(shape->GetType(), b2Shape::e_circle);
      EXPECT_FLOAT_EQ(shape->m_radius * kPtm, b.radius);
    } else {
      ASSERT_EQ(shape->GetType(), b2Shape::e_polygon);
      b2AABB box;
      shape->ComputeAABB(&box, b.body->GetTransform(), 0);
      // The slab spans x 3.5 to 930.5 and y 3.5 to 58.5.
      EXPECT_NEAR(box.lowerBound.x * kPtm, 3.5f, 0.6f);
      EXPECT_NEAR(box.upperBound.x * kPtm, 930.5f, 0.6f);
      EXPECT_NEAR(box.upperBound.y * kPtm, kSlabTop, 0.6f);
    }
  }
  // The slab drives no picture.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pFloorBody), nullptr);
}

TEST_F(Level04, HeroOnTheSlabIsKnockedDown) {
  h.wait(0.6);
  const Vec2 body(800, kSlabTop + kHeroRadius + 1);
  place(layer->m_pSpyBody, body, true);
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pFloorBody));
  EXPECT_TRUE(lost());
  EXPECT_FALSE(won());
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_FALSE(layer->isScheduled("startLevel4"));
  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_NEAR(layer->m_pSpy->getPositionX(), body.x, 1);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), nullptr);
  EXPECT_TRUE(h.nodesWithImage("spy_walk/1.png").empty());
}

struct EnemyCase {
  bool enemyDownFirst;
  bool heroLoses;
};

class Level04Enemy : public Level04, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(Level04Enemy, IsDangerousOnlyWhileStanding) {
  h.wait(0.6);
  if (GetParam().enemyDownFirst) {
    dropEnemyOnSlab(800);
    ASSERT_TRUE(layer->m_bEnemyDown4);
    ASSERT_FALSE(lost());  // the enemy's fall alone does not end the level
  }
  // Hold the enemy in the air on the right and drop the hero onto him.
  const Vec2 enemy(820, 330);
  place(layer->m_pEnemyBody4, enemy, false);
  place(layer->m_pSpyBody, enemy + Vec2(0, kEnemyRadius + kHeroRadius + 2), true);
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pEnemyBody4));
  h.frames(2);
  EXPECT_EQ(lost(), GetParam().heroLoses);
  EXPECT_EQ(h.sawEvent("effect medaodi.mp3"), GetParam().heroLoses);
  EXPECT_EQ(layer->isScheduled("startLevel4"), !GetParam().heroLoses);
  EXPECT_FALSE(won());
}

INSTANTIATE_TEST_SUITE_P(Standing, Level04Enemy,
                         ::testing::Values(EnemyCase{false, true}, EnemyCase{true, false}));

TEST_F(Level04, EveryLandingOfTheEnemyPlaysHisFallWhereHeWasLeft) {
  h.wait(0.6);
  engine::Sprite* standing = layer->m_pEnemy4;
  dropEnemyOnSlab(800);
  engine::Sprite* firstFall = layer->m_pEnemy4;
  ASSERT_NE(firstFall, standing);
  EXPECT_TRUE(layer->m_bEnemyDown4);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody4), nullptr);
  EXPECT_GT(firstFall->getNumberOfRunningActions(), 0u);
  const Vec2 firstAt = firstFall->getPosition();
  EXPECT_NEAR(firstAt.x, 800, 2);

  // The detached body no longer moves the picture: a second landing far away
  // plays the fall again where the first one was left.
  dropEnemyOnSlab(650);
  engine::Sprite* secondFall = layer->m_pEnemy4;
  ASSERT_NE(secondFall, firstFall);
  EXPECT_EQ(secondFall->getPosition(), firstAt);
  EXPECT_EQ(h.nodesWithImage("level4/enemy4_daodi/1.png").size(), 1u);
  EXPECT_FALSE(lost());
  EXPECT_FALSE(won());
}

struct DoorCase {
  float gap;  // from the door's centre to the hero's picture, straight right
  bool through;
};

class Level04Door : public Level04, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Level04Door, OpensOnlyCloserThanSixtyPoints) {
  h.wait(0.6);
  const Vec2 hero = kDoorAt + Vec2(GetParam().gap, 0);
  place(layer->m_pSpyBody, hero - Vec2(0, 35), false);
  h.frames(1);
  const bool through = GetParam().through;
  EXPECT_EQ(won(), through);
  EXPECT_EQ(h.sawEvent("store ROOKWARDEN_LEVEL 5"), through);
  EXPECT_EQ(h.sawEvent("effect jumpdoor.mp3"), through);
  EXPECT_EQ(layer->isScheduled("startLevel4"), !through);
  EXPECT_EQ(layer->m_pSpy == nullptr, through);
  EXPECT_EQ(layer->m_pSpyButton4->isEnabled(), !through);
  ASSERT_NE(layer->m_pDoor, nullptr);
  EXPECT_EQ(layer->m_pDoor->imageName(), through ? "door1/2.png" : "door1/1.png");
  EXPECT_EQ(layer->m_pDoor->getPosition(), kDoorAt);
  EXPECT_EQ(layer->m_pDoor->getLocalZOrder(), 1);
  EXPECT_EQ(h.nodesWithImage("cloud_disappear/1.png").size(), through ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Level04Door,
                         ::testing::Values(DoorCase{60.0f, false}, DoorCase{59.9f, true}));

TEST_F(Level04, KnockDownAtTheDoorIsStillALoss) {
  h.wait(0.6);
  // The standing enemy held below the door, and the hero already pressing
  // into him with his picture inside the door's reach: the contact of the
  // next step decides.
  const Vec2 enemy = kDoorAt - Vec2(0, 35 + kEnemyRadius + kHeroRadius);
  place(layer->m_pEnemyBody4, enemy, false);
  place(layer->m_pSpyBody, enemy + Vec2(0, kEnemyRadius + kHeroRadius - 3), false);
  h.frames(1);
  EXPECT_TRUE(lost());
  EXPECT_FALSE(won());
  EXPECT_FALSE(h.sawEvent("store ROOKWARDEN_LEVEL 5"));
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/1.png");
}

TEST_F(Level04, TapsAfterTheLossChangeNothing) {
  h.wait(0.6);
  place(layer->m_pSpyBody, Vec2(800, kSlabTop + kHeroRadius + 1), true);
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pFloorBody));
  ASSERT_TRUE(lost());
  engine::Sprite* lying = layer->m_pSpy;
  const b2Vec2 velocity = layer->m_pSpyBody->GetLinearVelocity();

  PaintButton* bottomPlank = layer->m_vecBlocks[9];
  h.tap(bottomPlank->getPosition());
  h.tap(layer->m_pSpyButton4->getPosition());
  EXPECT_NE(bottomPlank->m_pBlockSprite, nullptr);
  EXPECT_TRUE(bottomPlank->isEnabled());
  EXPECT_FALSE(h.sawEvent("effect clickbrick.mp3"));
  EXPECT_EQ(layer->m_pSpy, lying);
  EXPECT_EQ(layer->m_pSpyBody->GetLinearVelocity().y, velocity.y);
  EXPECT_EQ(h.countEvents("outcome lose 4"), 1u);
}

}  // namespace

// The default rules keep the towers standing: left alone, the hero is still
// on top of his tower after 10 s. The classic rules keep the design's roll-off.
TEST(Level04Default, TheHeroStandsOnHisTowerWhenLeftAlone) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(4);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  h.wait(10);
  EXPECT_FALSE(h.sawEvent("outcome lose 4"));
  EXPECT_NEAR(points(layer->m_pSpyBody->GetPosition()).x, kHeroAt.x, 5);
  EXPECT_NEAR(points(layer->m_pSpyBody->GetPosition()).y, kHeroAt.y - kHeroAboveBody, 5);
}

TEST(Level04Classic, TheHeroRollsOffHisTowerWhenLeftAlone) {
  GameHarness h;
  h.gotoScreen(4);
  ASSERT_TRUE(h.runUntilOutcome(10));
  EXPECT_TRUE(h.sawEvent("outcome lose 4"));
}

TEST(Level04Default, ATapSendsTheHeroOnWithoutAKickDown) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(4);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  layer->clickSpyLevel1(layer->m_pSpyButton4, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 4, 1e-4);
  EXPECT_NEAR(after.y - before.y, 0, 1e-4);
}
