// Level 1: crates, plank, dog, and the guard who vanishes before the door.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {

struct Level1 : LevelSession {
  Level1() : LevelSession({1}) {}
};

}  // namespace

TEST(Level01Start, PicturesStandWhereTheLevelPutsThem) {
  Level1 level;
  const Placed pictures[] = {
      {"1769.png", {79.5f, 77}, 2},
      {"1769.png", {178.5f, 77}, 2},
      {"1769.png", {401.5f, 77}, 2},
      {"1769.png", {581.5f, 77}, 2},
      {"1769.png", {681.5f, 77}, 2},
      {"1769.png", {782.5f, 77}, 2},
      {"1769.png", {881.5f, 77}, 2},
      {"1769.png", {297.5f, 487}, 2},
      {"door1/1.png", {776.5f, 207.5f}, 1},
      {"level1/enemy_level1.png", {779.5f, 183}, 2},
      {"dog_action/1.png", {165.5f, 166.5f}, 2},
      {"475.png", {344.5f, 422.5f}, 2},
      {"spy_walk/1.png", {76, 191.5f}, 2},
  };
  // One frame of physics has run: moving things may have sunk a hair, and the
  // rightmost crate and the one on the plank start a point into the wall and
  // the plank.
  expectShown(level.h, pictures, 2);
  EXPECT_EQ(level.h.nodesWithImage("1769.png").size(), 8u);

  // The hint pictures are there but hidden.
  ASSERT_NO_FATAL_FAILURE(expectHints(
      level.layer, {{"475.png", {344.5f, 422.5f}}, {"dog_action/1.png", {476.5f, 89.5f}}}));
  expectHintsHidden(level.layer);
}

TEST(Level01Start, BodiesAndTapAreasMatchTheirPictures) {
  Level1 level;
  HelloWorld* layer = level.layer;
  ASSERT_NE(layer->m_pSpyBody, nullptr);
  EXPECT_EQ(layer->m_pSpyBody->GetType(), b2_dynamicBody);
  EXPECT_NEAR(layer->m_pSpyBody->GetPosition().x * kPtm, 76, 0.1);
  EXPECT_NEAR(layer->m_pSpyBody->GetPosition().y * kPtm, 156.5, 1);
  EXPECT_NEAR(layer->m_pSpyBody->GetFixtureList()->GetShape()->m_radius * kPtm, 25, 1e-3);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);

  ASSERT_NE(layer->m_pPlankBody1, nullptr);
  EXPECT_EQ(layer->m_pPlankBody1->GetType(), b2_staticBody);
  EXPECT_EQ(layer->m_pPlankButton1->m_pBlockSprite, layer->m_pPlank1);
  EXPECT_EQ(layer->m_pPlankButton1->m_pBlockBody, layer->m_pPlankBody1);
  EXPECT_EQ(layer->m_pPlank1->getUserData(), &HelloWorld::MYFALSE);
  // The static plank's tap area stays out of the list of areas that follow.
  for (PaintButton* block : layer->m_vecBlocks) EXPECT_NE(block, layer->m_pPlankButton1);

  const struct {
    PaintButton* area;
    Vec2 at;
    engine::Size size;
    int z;
  } areas[] = {{layer->m_pSpyButton1, {76, 191.5f}, {76, 139}, 3},
               {layer->m_pPlankButton1, {344.5f, 422.5f}, {163, 41}, 2}};
  for (const auto& a : areas) {
    ASSERT_NE(a.area, nullptr);
    EXPECT_EQ(a.area->imageName(), "empty.png");
    EXPECT_NEAR(a.area->getPositionX(), a.at.x, 0.1);
    EXPECT_NEAR(a.area->getPositionY(), a.at.y, 1);
    EXPECT_EQ(a.area->getContentSize().width, a.size.width);
    EXPECT_EQ(a.area->getContentSize().height, a.size.height);
    EXPECT_EQ(a.area->getLocalZOrder(), a.z);
  }
  EXPECT_TRUE(layer->isScheduled("startLevel1"));
}

TEST(Level01Plank, TapDropsTheCrateOnceAndASecondTapDoesNothing) {
  Level1 level;
  level.h.wait(0.6);
  std::size_t bodies = level.layer->m_pB2World->GetBodyCount();
  level.h.tap({344.5f, 422.5f});
  EXPECT_EQ(level.h.countEvents("effect clickbrick.mp3"), 1u);
  EXPECT_EQ(level.layer->m_pB2World->GetBodyCount(), bodies - 1);
  EXPECT_EQ(level.h.nodesWithImage("475.png").size(), 1u);  // only the hidden hint
  level.h.tap({344.5f, 422.5f});
  EXPECT_EQ(level.h.countEvents("effect clickbrick.mp3"), 1u);
  // The crate from the plank lands in the first hole, level with its neighbours.
  level.h.wait(3);
  EXPECT_TRUE(shownAt(level.h, {"1769.png", {297.5f, 77}, 2}, 2));
}

struct GuardCase {
  float gap;  // from the guard to the hero's picture
  bool vanishes;
};

class Level01GuardReach : public ::testing::TestWithParam<GuardCase> {};

TEST_P(Level01GuardReach, VanishesOnlyWithinTwoHundredPoints) {
  Level1 level;
  level.h.wait(0.6);
  const Vec2 guard(779.5f, 183);
  // Straight above the guard, in the air, well away from the door's reach.
  holdHeroAt(level.layer, guard + Vec2(0, GetParam().gap));
  level.h.frames(2);
  EXPECT_EQ(level.layer->m_pGuard1 == nullptr, GetParam().vanishes);
  EXPECT_EQ(level.h.nodesWithImage("level1/enemy_level1.png").empty(), GetParam().vanishes);
  EXPECT_EQ(shownAt(level.h, {"cloud_disappear/1.png", guard, 3}, 0), GetParam().vanishes);
  EXPECT_EQ(shownAt(level.h, {"door1/2.png", {776.5f, 207.5f}, 1}, 0), GetParam().vanishes);
  EXPECT_EQ(level.h.nodesWithImage("door1/1.png").empty(), GetParam().vanishes);
  EXPECT_FALSE(level.h.sawEvent("outcome win 1"));
}

INSTANTIATE_TEST_SUITE_P(Bounds, Level01GuardReach,
                         ::testing::Values(GuardCase{200.0f, false}, GuardCase{199.9f, true}));

TEST(Level01Guard, VanishesOnceAndTheDoorStaysOpen) {
  Level1 level;
  level.h.wait(0.6);
  holdHeroAt(level.layer, {779.5f, 333});
  level.h.frames(2);
  holdHeroAt(level.layer, {600, 333});
  level.h.frames(30);
  holdHeroAt(level.layer, {700, 333});
  level.h.frames(30);
  EXPECT_EQ(level.h.nodesWithImage("cloud_disappear/1.png").size(), 1u);
  EXPECT_EQ(level.h.nodesWithImage("door1/2.png").size(), 1u);
  EXPECT_TRUE(level.h.nodesWithImage("door1/1.png").empty());
}

struct DoorCase {
  float gap;  // from the door's centre to the hero's picture, straight up
  bool through;
};

class Level01DoorReach : public ::testing::TestWithParam<DoorCase> {};

// The body is then only 25 points from the door, so only the picture counts.
TEST_P(Level01DoorReach, ReachedFromThePicturesCentreWithinSixtyPoints) {
  Level1 level;
  level.h.wait(0.6);
  const Vec2 door(776.5f, 207.5f);
  const Vec2 hero = door + Vec2(0, GetParam().gap);
  holdHeroAt(level.layer, hero);
  level.h.frames(2);
  EXPECT_EQ(level.h.sawEvent("outcome win 1"), GetParam().through);
  EXPECT_EQ(level.h.sawEvent("store ROOKWARDEN_LEVEL 2"), GetParam().through);
  EXPECT_EQ(level.h.sawEvent("effect jumpdoor.mp3"), GetParam().through);
  EXPECT_EQ(level.layer->m_pSpy == nullptr, GetParam().through);
  EXPECT_EQ(level.layer->m_pSpyButton1->isEnabled(), !GetParam().through);
  EXPECT_EQ(level.layer->isScheduled("startLevel1"), !GetParam().through);
  // The guard went first in either case; the door it opened stays.
  EXPECT_EQ(level.h.nodesWithImage("door1/2.png").size(), 1u);
  EXPECT_EQ(level.h.nodesWithImage("cloud_disappear/1.png").size(), GetParam().through ? 2u : 1u);
  if (GetParam().through) {
    EXPECT_TRUE(shownAt(level.h, {"cloud_disappear/1.png", hero, 3}, 0.01f));
    EXPECT_EQ(level.h.countEvents("outcome win 1"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, Level01DoorReach,
                         ::testing::Values(DoorCase{60.0f, false}, DoorCase{59.9f, true}));

TEST(Level01Outcome, TapsAfterTheWinChangeNothing) {
  Level1 level;
  level.h.wait(0.6);
  holdHeroAt(level.layer, {776.5f, 230});
  level.h.frames(2);
  ASSERT_TRUE(level.h.sawEvent("outcome win 1"));
  level.h.tap({344.5f, 422.5f});
  level.h.tap({776.5f, 230});
  level.h.wait(1);
  EXPECT_FALSE(level.h.sawEvent("effect clickbrick.mp3"));
  EXPECT_NE(level.layer->m_pPlankBody1, nullptr);
  EXPECT_TRUE(level.layer->m_pPlankButton1->isEnabled());
  EXPECT_EQ(level.layer->m_pSpy, nullptr);
  EXPECT_EQ(level.h.countEvents("outcome win 1"), 1u);
}

TEST(Level01Hero, EachTapKicksAndRestartsTheWalk) {
  Level1 level;
  level.h.wait(1.5);
  HelloWorld* layer = level.layer;
  engine::Sprite* standing = layer->m_pSpy;
  level.h.tap(layer->m_pSpy->getPosition());
  engine::Sprite* walking = layer->m_pSpy;
  EXPECT_NE(walking, standing);
  EXPECT_EQ(walking->imageName(), "spy_walk/1.png");
  EXPECT_GT(walking->getNumberOfRunningActions(), 0u);
  EXPECT_GT(layer->m_pSpyBody->GetLinearVelocity().x, 0);
  level.h.tap(layer->m_pSpy->getPosition());
  EXPECT_NE(layer->m_pSpy, walking);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);
  // The old pictures are gone: one hero on screen (every one of them starts
  // from the same first frame).
  EXPECT_EQ(level.h.nodesWithImage("spy_walk/1.png").size(), 1u);
}

class Level01Play : public ::testing::TestWithParam<double> {};

// A new player's way through: tap the plank, then keep tapping the hero
// wherever he is, at his own pace.
TEST_P(Level01Play, TappingTheHeroWhereverHeIsReachesTheDoor) {
  Level1 level;
  level.h.wait(0.6);
  level.h.tap({344.5f, 422.5f});
  level.h.wait(2);
  for (int taps = 0; taps < 60 && level.layer->m_pSpy; ++taps) {
    level.h.tap(level.layer->m_pSpy->getPosition());
    level.h.wait(GetParam());
  }
  EXPECT_TRUE(level.h.sawEvent("outcome win 1"));
  EXPECT_TRUE(level.h.sawEvent("store ROOKWARDEN_LEVEL 2"));
  EXPECT_EQ(level.h.countEvents("outcome win 1"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Paces, Level01Play, ::testing::Values(0.5, 1.0, 2.0));
