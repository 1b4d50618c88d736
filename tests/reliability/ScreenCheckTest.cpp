// The game's own screen check (rookwarden_check_screen), which the random
// player runs after every frame: a healthy screen passes all through play,
// and each kind of damage it is there to catch is caught. Damage is done the
// way a faulty rule would do it, then the screen is left before anything
// ticks on the damaged state.
#include "GameHarness.h"
#include "app/GameHooks.h"
#include "levels/LevelList.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string checkScreen() {
  char why[512] = {};
  return rookwarden_check_screen(why, int(sizeof why)) ? std::string(why) : std::string();
}

TEST(ScreenCheck, EveryScreenPassesWhileItPlays) {
  GameHarness game;
  EXPECT_EQ(checkScreen(), "") << "the intro";
  for (int screen = 0; screen <= levels::kEndingScreen; ++screen) {
    SCOPED_TRACE(screen);
    game.gotoScreen(screen);
    for (int second = 0; second < 3; ++second) {
      game.tap({480, 320});
      game.wait(1);
      ASSERT_EQ(checkScreen(), "");
    }
  }
}

// A body whose sprite nothing but the body itself refers to (a crate of
// level 1), so that only the body check can notice it gone.
engine::Node* crateSprite(HelloWorld& layer) {
  for (b2Body* b = layer.m_pB2World->GetBodyList(); b; b = b->GetNext())
    if (engine::Node* s = HelloWorld::bodySprite(b); s && s->imageName() == "1769.png") return s;
  return nullptr;
}

// Levels change while they are made; the block cases use whichever level has
// tappable blocks that move.
constexpr int kLevelWithBlocks = -1;

int levelWithBlocks() {
  for (int level = 1; level <= levels::kLevelCount; ++level) {
    GameHarness game;
    game.gotoScreen(level);
    if (!game.layer()->m_vecBlocks.empty()) return level;
  }
  return 0;
}

struct Damage {
  const char* name;
  int level;
  std::function<void(HelloWorld&)> doIt;
  const char* expected;
};

TEST(ScreenCheck, CatchesEachKindOfDamage) {
  const Damage cases[] = {
      {"hero sprite removed, member kept", 1,
       [](HelloWorld& l) { l.m_pSpy->removeFromParentAndCleanup(true); },
       "m_pSpy points at a node that is no longer on the screen"},
      {"door removed, member kept", 1,
       [](HelloWorld& l) { l.m_pDoor->removeFromParentAndCleanup(true); }, "m_pDoor"},
      {"hand removed, member kept", 1,
       [](HelloWorld& l) { l.m_pHand->removeFromParentAndCleanup(true); }, "m_pHand"},
      {"hint removed, still listed", 1,
       [](HelloWorld& l) { l.m_vecHintSprites.back()->removeFromParentAndCleanup(true); },
       "m_vecHintSprites["},
      {"block button removed, still listed", kLevelWithBlocks,
       [](HelloWorld& l) { l.m_vecBlocks.front()->removeFromParentAndCleanup(true); },
       "m_vecBlocks[0]"},
      {"block sprite removed, button still holds it", kLevelWithBlocks,
       [](HelloWorld& l) { l.m_vecBlocks.front()->m_pBlockSprite->removeFromParent(); },
       "block sprite points at a node"},
      {"hero body destroyed, member kept", 1,
       [](HelloWorld& l) {
         HelloWorld::setBodySprite(l.m_pSpyBody, nullptr);
         l.m_pB2World->DestroyBody(l.m_pSpyBody);
       },
       "m_pSpyBody points at a body that is no longer in the world"},
      {"aircraft body destroyed, joystick still steers it", 7,
       [](HelloWorld& l) { l.m_pB2World->DestroyBody(l.m_pJoystick->getB2Body()); },
       "joystick body"},
      {"sprite of a body removed", 1, [](HelloWorld& l) { crateSprite(l)->removeFromParent(); },
       "user data points at a node"},
      {"body position not finite", 1,
       [](HelloWorld& l) { l.m_pSpyBody->SetTransform(b2Vec2(kNaN, 1), 0); },
       "position or angle that is not finite"},
      {"body angle not finite", 1,
       [](HelloWorld& l) { l.m_pSpyBody->SetTransform(l.m_pSpyBody->GetPosition(), kInf); },
       "position or angle that is not finite"},
      {"body velocity not finite", 1,
       [](HelloWorld& l) { l.m_pSpyBody->SetLinearVelocity(b2Vec2(0, kInf)); },
       "velocity that is not finite"},
      {"body spin not finite", 1, [](HelloWorld& l) { l.m_pSpyBody->SetAngularVelocity(kNaN); },
       "velocity that is not finite"},
  };
  const int withBlocks = levelWithBlocks();
  ASSERT_NE(withBlocks, 0) << "no level has tappable blocks";
  for (Damage d : cases) {
    SCOPED_TRACE(d.name);
    if (d.level == kLevelWithBlocks) d.level = withBlocks;
    GameHarness game;
    game.gotoScreen(d.level);
    game.wait(0.6);
    ASSERT_EQ(checkScreen(), "");
    d.doIt(*game.layer());
    const std::string why = checkScreen();
    EXPECT_NE(why.find(d.expected), std::string::npos) << why;
    EXPECT_EQ(why.rfind("level " + std::to_string(d.level) + ": ", 0), 0u) << why;
    // Away before the level's tick can trip over what was done to it.
    game.gotoScreen(0);
    EXPECT_EQ(checkScreen(), "");
  }
}

TEST(ScreenCheck, CountsTheScreensBookkeeping) {
  GameHarness game;
  game.gotoScreen(1);
  game.wait(0.6);
  long counts[6] = {-1, -1, -1, -1, -1, -1};
  ASSERT_EQ(rookwarden_screen_counts(counts, 6), 4);
  HelloWorld& layer = *game.layer();
  EXPECT_EQ(counts[0], long(layer.m_pB2World->GetBodyCount()));
  EXPECT_EQ(counts[1], long(layer.m_vecSoundItems.size()));
  EXPECT_EQ(counts[2], long(layer.m_vecHintSprites.size()));
  EXPECT_EQ(counts[3], long(layer.m_vecBlocks.size()));
  EXPECT_EQ(counts[4], -1) << "nothing written past the four counts";
  EXPECT_EQ(rookwarden_screen_counts(counts, 2), 2);
}

}  // namespace
