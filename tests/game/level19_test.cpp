// Level 19: the firing spot, the gunmen and the vehicle with its wheels.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {
constexpr Vec2 kCar{792, 188.5f};
constexpr Vec2 kWheelA{722, 147};
constexpr Vec2 kWheelB{881, 148};

struct Level19 : LevelTest<19, SlideIn::Wait, kProgressPast16> {
  void placeHero(Vec2 sprite) {
    fixHeroPoint(layer, sprite);
    h.frames(1);
  }
  void shootAt(Vec2 p) {
    layer->m_pAim19->setVisible(true);
    layer->m_pAim19->setPosition(p);
    h.tap(p);
  }
};
}  // namespace

TEST_F(Level19, CrosshairHiddenUntilTheHeroIsDownInTheDip) {
  EXPECT_FALSE(layer->m_pAim19->isVisible());
  h.tap({480, 320});
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 0u);
  placeHero({300, 221});  // standing on the plank: too high
  EXPECT_FALSE(layer->m_pAim19->isVisible());
  placeHero({300, 219});
  EXPECT_TRUE(layer->m_pAim19->isVisible());
  placeHero({150, 150});
  EXPECT_TRUE(layer->m_pAim19->isVisible());
}

TEST_F(Level19, VehicleThenBothWheelsWins) {
  placeHero({300, 180});
  shootAt(kCar);
  EXPECT_EQ(layer->m_nCarState19, 1);
  EXPECT_NE(h.firstWithImage("level19/enemy_che/2.png"), nullptr);
  shootAt(kWheelA);
  EXPECT_FALSE(h.sawEvent("outcome win 19"));
  shootAt(kWheelB);
  EXPECT_TRUE(h.sawEvent("outcome win 19"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 20"));
  EXPECT_EQ(layer->m_nCarState19, 2);
  EXPECT_NE(h.firstWithImage("level19/enemy_che/3.png"), nullptr);
}

TEST_F(Level19, AShotThatHitsNothingNeedsAnotherOnceTheWheelsAreGone) {
  placeHero({300, 180});
  // The wheels lie inside the vehicle's box: each wheel shot also hits it.
  shootAt(kWheelA);
  EXPECT_EQ(layer->m_nCarState19, 1);
  shootAt({480, 500});
  EXPECT_FALSE(h.sawEvent("outcome win 19"));
  shootAt(kWheelB);
  EXPECT_TRUE(h.sawEvent("outcome win 19"));
  EXPECT_EQ(layer->m_nBullets, 2);
}

TEST_F(Level19, AShotOnWheelAndVehicleCountsForBoth) {
  placeHero({300, 180});
  shootAt({722, 150});  // inside the left wheel and the vehicle's box
  EXPECT_EQ(layer->m_pWheelA19, nullptr);
  EXPECT_EQ(layer->m_nCarState19, 1);
}

TEST_F(Level19, GunmenShootAtTheBoundaryAndAShotGunmanNeverFires) {
  // Lower gunman at (613, 185.5): 220 away is safe, just under is not.
  placeHero({613 - 220.0f, 185.5f});
  EXPECT_FALSE(h.sawEvent("outcome lose 19"));
  shootAt({613, 185.5f});
  EXPECT_TRUE(layer->m_bEnemyADown19);
  placeHero({613 - 100.0f, 185.5f});
  EXPECT_FALSE(h.sawEvent("outcome lose 19"));
  placeHero({705, 316.5f - 219});
  EXPECT_TRUE(h.sawEvent("outcome lose 19"));
  EXPECT_NE(h.firstWithImage("MeDaoDi.png"), nullptr);
}
