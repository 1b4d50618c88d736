// Level 6: the two towers again, with an aircraft on the right one; reaching
// it flies the hero away.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "tests/game/LevelTestSupport.h"
#include "tests/game/TowerBlocks.h"

using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kHeroAt{243, 440.5f};
const Vec2 kAircraftAt{526.5f, 397};
constexpr float kSlabTop = 58.5f;
constexpr float kAircraftRadius = 20;

struct Level06 : LevelTest<6, SlideIn::Wait> {
  // The aircraft held in the air on the right, and the hero dropped onto it.
  void heroOntoAircraft() {
    const Vec2 aircraft(800, 300);
    place(layer->m_pAircraftBody6, aircraft, false);
    place(layer->m_pSpyBody, aircraft + Vec2(0, kAircraftRadius + kHeroRadius + 2), true);
  }
  void crashAircraft() {
    place(layer->m_pAircraftBody6, Vec2(800, kSlabTop + kAircraftRadius + 1), true);
    ASSERT_TRUE(runUntilTouching(h, layer->m_pAircraftBody6, layer->m_pFloorBody));
  }
};

TEST(Level06Start, EverythingStandsWhereTheLevelPutsIt) {
  GameHarness h;
  rookwarden_goto_screen(6);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectBuilt({
      {layer->m_pSpy, "spy_walk/1.png", kHeroAt, 2},
      {layer->m_pSpyButton6, nullptr, kHeroAt, 3},
      {layer->m_pAircraft6, "level6/feiji.png", kAircraftAt, 2},
  }));
  EXPECT_EQ(layer->m_pSpy->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(layer->m_pAircraft6->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pDoor, nullptr);
  EXPECT_FALSE(layer->m_bCrashed6);
  EXPECT_TRUE(layer->isScheduled("startLevel6"));

  ASSERT_NO_FATAL_FAILURE(expectBodies(
      {
          {layer->m_pSpyBody, b2_dynamicBody, kHeroAt - Vec2(0, 35), kHeroRadius},
          {layer->m_pAircraftBody6, b2_dynamicBody, kAircraftAt, kAircraftRadius},
      },
      1e-3, 1e-3));
  ASSERT_NE(layer->m_pFloorBody, nullptr);
  EXPECT_EQ(layer->m_pFloorBody->GetType(), b2_staticBody);
  EXPECT_NEAR(points(layer->m_pFloorBody->GetPosition()).x, 467, 1e-3);
  EXPECT_NEAR(points(layer->m_pFloorBody->GetPosition()).y, 31, 1e-3);

  ASSERT_NO_FATAL_FAILURE(expectTowerBlocks(layer));

  expectHints(layer, {{"brick.png", {208.5f, 118.5f}}, {"brick.png", {578.5f, 115.5f}}});
}

TEST_F(Level06, OverlappingTheWidePictureAloneIsNoEscape) {
  // Level with the aircraft and well inside its picture, but far from its
  // small body.
  place(layer->m_pAircraftBody6, kAircraftAt, false);
  place(layer->m_pSpyBody, kAircraftAt + Vec2(250, -35), false);
  h.wait(0.5);
  EXPECT_FALSE(won());
  EXPECT_FALSE(lost());
  EXPECT_TRUE(layer->m_pAircraft6->isVisible());
  EXPECT_TRUE(layer->isScheduled("startLevel6"));
}

TEST_F(Level06, ReachingTheAircraftFliesTheHeroAway) {
  heroOntoAircraft();
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pAircraftBody6));
  ASSERT_TRUE(won());
  EXPECT_FALSE(lost());
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 7"));
  EXPECT_EQ(h.countEvents("effect heli.mp3"), 1u);
  EXPECT_FALSE(layer->isScheduled("startLevel6"));
  EXPECT_FALSE(layer->m_pAircraft6->isVisible());
  // The aircraft's body stays, still bound to the hidden picture.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pAircraftBody6), layer->m_pAircraft6);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), nullptr);
  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "feixin/1.png");
  EXPECT_TRUE(h.nodesWithImage("spy_walk/1.png").empty());
}

TEST_F(Level06, FlightRisesSixHundredFortyPointsInThreeSeconds) {
  heroOntoAircraft();
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pAircraftBody6));
  ASSERT_TRUE(won());
  engine::Sprite* flyer = layer->m_pSpy;
  // Measured from the frame of the escape, so up to a frame's rise (about
  // 4 points) may already be behind.
  const Vec2 start = flyer->getPosition();
  h.wait(1.5);
  EXPECT_NEAR(flyer->getPositionX(), start.x, 1e-3);
  EXPECT_NEAR(flyer->getPositionY() - start.y, 320, 5);
  h.wait(1.6);
  const Vec2 end = flyer->getPosition();
  EXPECT_NEAR(end.x, start.x, 1e-3);
  EXPECT_NEAR(end.y - start.y, 640, 5);
  // And there he stays, whatever the world does.
  h.wait(1);
  EXPECT_EQ(flyer->getPosition(), end);
}

TEST_F(Level06, AircraftOnTheSlabCrashesAndBurns) {
  crashAircraft();
  EXPECT_TRUE(lost());
  EXPECT_TRUE(layer->m_bCrashed6);
  EXPECT_FALSE(layer->isScheduled("startLevel6"));
  EXPECT_EQ(h.countEvents("effect baoza.mp3"), 1u);
  const Vec2 at = layer->m_pAircraft6->getPosition();
  Node* blast = h.firstWithImage("level6/feiji_baoza/1.png");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->getPosition(), at);
  EXPECT_EQ(blast->getLocalZOrder(), 3);
  // The fire over it shows only after 0.22 s.
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getPosition(), at + Vec2(0, 150));
  EXPECT_EQ(fire->getLocalZOrder(), 3);
  EXPECT_EQ(fire->getOpacity(), 0);
  h.wait(0.3);
  EXPECT_EQ(fire->getOpacity(), 255);
  EXPECT_TRUE(layer->m_pAircraft6->isVisible());
}

TEST_F(Level06, NoEscapeAfterACrash) {
  crashAircraft();
  ASSERT_TRUE(lost());
  // The escape rule itself refuses, even without the finished-level guard.
  layer->beginContact6(layer->m_pAircraftBody6, layer->m_pSpyBody);
  EXPECT_FALSE(won());
  EXPECT_FALSE(h.sawEvent("effect heli.mp3"));
  EXPECT_TRUE(layer->m_pAircraft6->isVisible());
  EXPECT_TRUE(h.nodesWithImage("feixin/1.png").empty());
}

TEST_F(Level06, HeroOnTheSlabIsKnockedDown) {
  place(layer->m_pSpyBody, Vec2(800, kSlabTop + kHeroRadius + 1), true);
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pFloorBody));
  EXPECT_TRUE(lost());
  EXPECT_FALSE(won());
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_FALSE(layer->isScheduled("startLevel6"));
  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_FALSE(layer->m_bCrashed6);
}

TEST_F(Level06, TapsAfterTheWinChangeNothing) {
  heroOntoAircraft();
  ASSERT_TRUE(runUntilTouching(h, layer->m_pSpyBody, layer->m_pAircraftBody6));
  ASSERT_TRUE(won());
  engine::Sprite* flyer = layer->m_pSpy;
  PaintButton* bottomPlank = layer->m_vecBlocks[0];
  h.tap(bottomPlank->getPosition());
  h.tap(layer->m_pSpyButton6->getPosition());
  EXPECT_NE(bottomPlank->m_pBlockSprite, nullptr);
  EXPECT_FALSE(h.sawEvent("effect clickbrick.mp3"));
  EXPECT_EQ(layer->m_pSpy, flyer);
  EXPECT_EQ(h.countEvents("outcome win 6"), 1u);
}

}  // namespace

// The default rules keep the towers standing: left alone, nothing is lost in
// the first 10 s. Under the classic rules the hero rolls off by himself.
TEST(Level06Default, NothingFallsInTheFirstTenSecondsWhenLeftAlone) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(6);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  h.wait(10);
  EXPECT_FALSE(h.sawEvent("outcome lose 6"));
  EXPECT_NEAR(points(layer->m_pSpyBody->GetPosition()).x, kHeroAt.x, 5);
  // The aircraft's ball rolls slowly along the top plank, still up there.
  EXPECT_NEAR(points(layer->m_pAircraftBody6->GetPosition()).y, kAircraftAt.y, 10);
}

TEST(Level06Classic, TheHeroRollsOffHisTowerWhenLeftAlone) {
  GameHarness h;
  h.gotoScreen(6);
  ASSERT_TRUE(h.runUntilOutcome(10));
  EXPECT_TRUE(h.sawEvent("outcome lose 6"));
}
