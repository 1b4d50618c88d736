// Level 18: sheep spawning, the crosshair's shots and the door.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {
struct Level18 : LevelTest<18, SlideIn::Wait, kProgressPast16> {
  // Advances one frame at a time and stops at the first count at or past `ticks`, so it can end
  // one tick late. It has no limit: the tick must still be running, or the loop never ends.
  void tickUntil(int ticks) {
    while (layer->m_nTick18 < ticks) h.frames(1);
  }
  // Put the crosshair on a point and release it there (a plain tap on it).
  void shootAt(Vec2 p) {
    layer->m_pAim18->setPosition(p);
    h.tap(p);
  }
};
}  // namespace

TEST_F(Level18, BuildsItsTable) {
  const struct {
    const char* image;
    Vec2 at;
    int z;
  } expected[] = {{"smallqiang.png", {105, 564.5f}, 0},
                  {"door1/1.png", {862.5f, 225.5f}, 1},
                  {"miaozhun.png", {480, 320}, 4}};
  for (const auto& e : expected) {
    engine::Node* node = h.firstWithImage(e.image);
    ASSERT_NE(node, nullptr) << e.image;
    EXPECT_EQ(node->getLocalZOrder(), e.z) << e.image;
  }
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 6u);
  EXPECT_EQ(layer->m_nBullets, 10);
  EXPECT_EQ(layer->m_pBulletLabel->getString(), "10");
  EXPECT_EQ(layer->m_pBulletLabel->getPosition(), Vec2(130, 564.5f));
  EXPECT_TRUE(layer->m_vecHintSprites.empty());
}

TEST_F(Level18, TenSheepAtEveryThreeHundredthTickAndNoMore) {
  // A frame runs one or two ticks, so check the count against the tick.
  while (layer->m_nTick18 < 310) {
    // Looking after each single frame catches both an early and a late spawn: no sheep up to tick
    // 299, exactly one from 300 on.
    h.frames(1);
    EXPECT_EQ(layer->m_vecSheep18.size(), layer->m_nTick18 >= 300 ? 1u : 0u) << layer->m_nTick18;
  }
  // One sheep per 300 ticks gives the tenth at 3000. Ticks 3300 and 3600 then pass without an
  // eleventh or twelfth.
  tickUntil(3000);
  EXPECT_EQ(layer->m_vecSheep18.size(), 10u);
  tickUntil(3700);
  EXPECT_EQ(layer->m_vecSheep18.size(), 10u);
  EXPECT_EQ(layer->m_vecSheepBodies18.size(), 10u);
}

TEST_F(Level18, OneShotRemovesEveryOverlappingSheepAndCostsOneBullet) {
  // Sheep come at 300 and 600, so indices 0 and 1 exist from here on.
  tickUntil(600);
  // Pin two sheep over one point, one of them just on its box's edge.
  Vec2 aim(600, 400);
  // Bodies live in metres, 32 points each: 600 / 32 = 18.75 and 400 / 32 = 12.5.
  layer->m_vecSheepBodies18[0]->SetTransform(b2Vec2(600 / 32.0f, 400 / 32.0f), 0);
  layer->m_vecSheepBodies18[1]->SetTransform(b2Vec2((600 + 35.5f) / 32.0f, 400 / 32.0f), 0);
  // Static bodies neither fall nor push each other apart, so both overlaps hold until the shot.
  for (b2Body* b : layer->m_vecSheepBodies18) b->SetType(b2_staticBody);
  // The tick copies body positions to the sprites, so one has to run before aiming.
  h.frames(1);
  int bodies = layer->m_pB2World->GetBodyCount();
  shootAt(aim);
  EXPECT_EQ(layer->m_vecSheep18.size(), 0u);
  EXPECT_EQ(layer->m_vecSheepBodies18.size(), 0u);
  // The world's own count must drop too; emptied vectors alone would not show that the bodies were
  // destroyed.
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies - 2);
  EXPECT_EQ(layer->m_nBullets, 9);
  EXPECT_EQ(layer->m_pBulletLabel->getString(), "9");
  // Two sheep go, yet there is one blast sound, because it belongs to the shot.
  EXPECT_EQ(h.countEvents("effect baoza.mp3"), 1u);
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 1u);
}

TEST_F(Level18, TheEleventhReleaseDoesNothing) {
  for (int i = 0; i < 10; ++i) shootAt({480, 320});
  EXPECT_EQ(layer->m_nBullets, 0);
  EXPECT_EQ(layer->m_pBulletLabel->getString(), "0");
  shootAt({480, 320});
  EXPECT_EQ(layer->m_nBullets, 0);
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 10u);
}

TEST_F(Level18, DraggingDoesNotFireOnlyTheRelease) {
  h.down({480, 320});
  for (int i = 1; i <= 20; ++i) h.move({480.0f + i, 320});
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 0u);
  h.up({500, 320});
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 1u);
  EXPECT_EQ(layer->m_pAim18->getPosition(), Vec2(500, 320));
}

TEST_F(Level18, HeroWalksWithTheGunAndWinsAtTheDoor) {
  h.tap({101, 191.5f});
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(layer->m_pSpy->frameName().rfind("spy_kaiqiang/", 0), 0u);
  // Lift the hero next to the door: the tick lets him through.
  layer->m_pSpyBody->SetTransform(b2Vec2(850 / 32.0f, (225.5f - 35) / 32.0f), 0);
  layer->m_pSpyBody->SetType(b2_staticBody);
  h.frames(2);
  EXPECT_TRUE(h.sawEvent("outcome win 18"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 19"));
  EXPECT_EQ(h.firstWithImage("door1/2.png")->getPosition(), Vec2(862.5f, 225.5f));
  // Once the level is won a release no longer fires.
  shootAt({480, 320});
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 0u);
}
