// The backgrounds of the screens a player can go to next are made ready
// while he is still on this one.
#include <gtest/gtest.h>

#include "levels/LevelList.h"
#include "tests/game/GameHarness.h"

namespace {

std::vector<std::string> warmed() {
  std::vector<std::string> names;
  for (const auto& held : engine::TexturePrefetch::instance().held()) names.push_back(held.name);
  return names;
}

void settle(GameHarness& h) { h.frames(engine::TexturePrefetch::kDelayFrames + 5); }

struct NextCase {
  int stored;  // progress stored before launch
  int screen;  // -1: the intro as launched
  std::vector<std::string> backgrounds;
};

class NextScreens : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextScreens, TheirBackgroundsAreWarmed) {
  const NextCase& c = GetParam();
  GameHarness h(c.stored);
  if (c.screen >= 0) h.gotoScreen(c.screen);
  settle(h);
  EXPECT_EQ(warmed(), c.backgrounds);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NextScreens,
    ::testing::Values(NextCase{GameHarness::kNoProgress, -1, {"background0.png"}},
                      NextCase{GameHarness::kNoProgress, 0, {"background1.png"}},
                      NextCase{5, 0, {"background5.png", "background4.png"}},
                      NextCase{5, 3, {"background4.png", "background0.png"}},
                      NextCase{16,
                               levels::kLevelCount,
                               {"background" + std::to_string(levels::kEndingScreen) + ".png",
                                "background0.png"}},
                      NextCase{16, levels::kEndingScreen, {"background0.png"}}));

TEST(NextScreens, TheNextLevelFindsItsBackgroundReady) {
  GameHarness h(3);
  h.gotoScreen(2);
  settle(h);
  const auto& held = engine::TexturePrefetch::instance().held();
  ASSERT_FALSE(held.empty());
  const engine::Texture* next = held.front().texture;
  h.gotoScreen(3);
  auto* sprite = dynamic_cast<engine::Sprite*>(h.firstWithImage("background3.png"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), next) << "the screen shows the very picture warmed for it";
}

}  // namespace
