// Level 20: the henchman, the boss's bullets, the girl and the ending.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {
struct Level20 : LevelTest<20, SlideIn::Wait, kProgressPast16> {
  void shootAt(Vec2 p) {
    layer->m_pAim20->setPosition(p);
    h.tap(p);
  }
  // An ASSERT leaves only this helper, not the test that called it. The null check matters because
  // the boss fires only once the henchman is gone.
  void shootHenchman() {
    shootAt(layer->m_pHenchman20->getPosition());
    ASSERT_EQ(layer->m_pHenchman20, nullptr);
  }
};
}  // namespace

TEST_F(Level20, NoBulletWhileTheHenchmanLives) {
  // Hold the henchman so he never reaches the hero.
  layer->m_pHenchmanBody20->SetType(b2_staticBody);
  h.wait(5);
  EXPECT_EQ(layer->m_pBossShot20, nullptr);
  shootHenchman();
  h.frames(2);
  ASSERT_NE(layer->m_pBossShot20, nullptr);
  // Negative x is towards the hero; a bullet just fired flies left at more than 14 metres a
  // second.
  EXPECT_LT(layer->m_pBossShotBody20->GetLinearVelocity().x, -14);
}

TEST_F(Level20, TheHenchmanReachingTheHeroLoses) {
  // Nothing holds the henchman here, so left alone he must reach the hero within the limit.
  EXPECT_TRUE(h.runUntilOutcome(10));
  EXPECT_TRUE(h.sawEvent("outcome lose 20"));
  EXPECT_TRUE(layer->m_bSpyDown20);
}

TEST_F(Level20, KnockingABulletBackCostsABulletButDoesNotExplode) {
  layer->m_pHenchmanBody20->SetType(b2_staticBody);
  shootHenchman();
  h.frames(3);
  ASSERT_NE(layer->m_pBossShot20, nullptr);
  // Shooting the henchman has already cost a bullet, so the checks below compare with counts taken
  // now instead of fixed numbers.
  std::size_t blasts = h.countEvents("effect baoza.mp3");
  int bullets = layer->m_nBullets;
  // The crosshair reaches 58 points sideways and 54.5 up or down, so an offset of (30, 20) still
  // hits.
  shootAt(layer->m_pBossShot20->getPosition() + Vec2(30, 20));
  EXPECT_EQ(layer->m_nBullets, bullets - 1);
  EXPECT_EQ(h.countEvents("effect baoza.mp3"), blasts);
  EXPECT_GT(layer->m_pBossShotBody20->GetLinearVelocity().x, -1);
}

TEST_F(Level20, ShootingTheGirlLosesAndTheShotStillCounts) {
  // This is the girl's resting place, the spot she returns to in the next test.
  shootAt({847, 192});
  EXPECT_TRUE(h.sawEvent("outcome lose 20"));
  EXPECT_EQ(layer->m_nBullets, 9);
}

TEST_F(Level20, GirlStepsInFrontOfTheCrosshairAndBack) {
  // Near the girl the crosshair draws her onto itself; the second drag takes it away again and she
  // must go home.
  h.drag({480, 320}, {790, 200}, 1.5);
  EXPECT_EQ(layer->m_pGirl20->getPosition(), layer->m_pAim20->getPosition());
  EXPECT_EQ(layer->m_pGirl20->getLocalZOrder(), 3);
  h.drag({790, 200}, {600, 400}, 1.0);
  EXPECT_EQ(layer->m_pGirl20->getPosition(), Vec2(847, 192));
}

TEST_F(Level20, TheReturnedBulletKillsTheBossAndLeadsToTheEnding) {
  layer->m_pHenchmanBody20->SetType(b2_staticBody);
  shootHenchman();
  h.frames(3);
  ASSERT_NE(layer->m_pBossShotBody20, nullptr);
  // Send the bullet straight back at the boss.
  b2Vec2 boss = layer->m_pBossBody20->GetPosition();
  // From 3 metres to the left at 15 metres a second the bullet needs at most 0.2 seconds. Without
  // gravity it keeps the boss's height.
  layer->m_pBossShotBody20->SetTransform(b2Vec2(boss.x - 3, boss.y), 0);
  layer->m_pBossShotBody20->SetLinearVelocity(b2Vec2(15, 0));
  layer->m_pBossShotBody20->SetGravityScale(0);
  EXPECT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome win 20"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 21"));
  EXPECT_EQ(layer->m_pBoss20, nullptr);
  // The outcome alone does not change the screen; this tap on the win dialog does.
  h.tap({480, 259});
  h.wait(0.6);
  EXPECT_TRUE(h.sawEvent("screen 21"));
}

namespace {
// Level 20 on screen in the given rules, the henchman shot and the boss's
// first bullet `framesInFlight` frames on its way to the hero.
struct DuelSession {
  DuelSession(GameHarness::Rules rules, int framesInFlight) : h(kProgressPast16, rules) {
    h.gotoScreen(20);
    h.wait(0.6);
    layer = h.layer();
    // Must come before any further frames, or the henchman could walk into the hero and end the
    // duel.
    layer->m_pHenchmanBody20->SetType(b2_staticBody);
    fireAt(layer->m_pHenchman20->getPosition());
    // The flight is counted from the henchman's shot, so the bullet itself is slightly younger
    // than this.
    h.frames(framesInFlight);
  }
  void fireAt(Vec2 p) {
    layer->m_pAim20->setPosition(p);
    h.tap(p);
  }
  GameHarness h;
  HelloWorld* layer = nullptr;
};
}  // namespace

TEST(Level20Duel, InTheDefaultGameOneShotOnTheBulletSendsItIntoTheBoss) {
  // Anywhere along its flight, up to just before it reaches the hero.
  for (int inFlight : {3, 15, 30, 45, 55}) {
    SCOPED_TRACE(inFlight);
    DuelSession s(GameHarness::Rules::Default, inFlight);
    ASSERT_NE(s.layer->m_pBossShot20, nullptr);
    ASSERT_TRUE(s.layer->m_pBossShot20->isVisible());
    s.fireAt(s.layer->m_pBossShot20->getPosition() + Vec2(20, -15));
    // The sign has flipped at full speed: a bullet that came at under -14 now leaves at over 14,
    // where the classic rules leave it near 0.
    EXPECT_GT(s.layer->m_pBossShotBody20->GetLinearVelocity().x, 14);
    EXPECT_TRUE(s.h.runUntilOutcome(3));
    EXPECT_TRUE(s.h.sawEvent("outcome win 20"));
    EXPECT_TRUE(s.layer->m_bBossDown20);
  }
}

TEST(Level20Duel, TheClassicRulesStopTheBulletDeadWithOneShot) {
  DuelSession s(GameHarness::Rules::Classic, 15);
  s.fireAt(s.layer->m_pBossShot20->getPosition());
  EXPECT_NEAR(s.layer->m_pBossShotBody20->GetLinearVelocity().x, 0, 0.5);
  // As long as the default game is given to win from the same hit, so a slow return would show up.
  s.h.wait(3);
  EXPECT_FALSE(s.h.sawEvent("outcome win 20"));
}

TEST(Level20Duel, AShotBesideTheBulletStillMissesItInTheDefaultGame) {
  DuelSession s(GameHarness::Rules::Default, 15);
  // Just outside the 116 x 109 reach of the crosshair.
  s.fireAt(s.layer->m_pBossShot20->getPosition() + Vec2(0, 60));
  EXPECT_LT(s.layer->m_pBossShotBody20->GetLinearVelocity().x, -14);
  EXPECT_TRUE(s.h.runUntilOutcome(3));
  EXPECT_TRUE(s.h.sawEvent("outcome lose 20"));
}
