#pragma once

// The two towers of loose blocks that levels 4 and 6 both stand on.
#include <gtest/gtest.h>

#include <iterator>

#include "tests/game/GameHarness.h"

struct TowerBlock {
  const char* image;
  engine::Vec2 centre;
};
// Bottom up, left tower first, in the order the level builds them.
inline constexpr TowerBlock kTowerBlocks[] = {
    {"475.png", {260.5f, 79.5f}},  {"brick.png", {208.5f, 118.5f}}, {"brick.png", {313.5f, 118.5f}},
    {"475.png", {257.5f, 155.5f}}, {"brick.png", {257.5f, 194.5f}}, {"475.png", {260.5f, 233.5f}},
    {"475.png", {262.5f, 274.5f}}, {"brick.png", {257.5f, 313.5f}}, {"475.png", {260.5f, 352.5f}},
    {"475.png", {525.5f, 79.5f}},  {"brick.png", {473.5f, 118.5f}}, {"brick.png", {578.5f, 118.5f}},
    {"475.png", {522.5f, 155.5f}}, {"brick.png", {522.5f, 194.5f}}, {"475.png", {525.5f, 233.5f}},
    {"475.png", {527.5f, 274.5f}}, {"brick.png", {522.5f, 313.5f}}, {"475.png", {525.5f, 352.5f}},
};

// Every block stands where it was built, on a dynamic body, its tap area
// over it.
inline void expectTowerBlocks(const HelloWorld* layer) {
  ASSERT_EQ(layer->m_vecBlocks.size(), std::size(kTowerBlocks));
  for (std::size_t i = 0; i < std::size(kTowerBlocks); ++i) {
    PaintButton* button = layer->m_vecBlocks[i];
    ASSERT_NE(button->m_pBlockSprite, nullptr) << i;
    EXPECT_EQ(button->m_pBlockSprite->imageName(), kTowerBlocks[i].image) << i;
    EXPECT_EQ(button->m_pBlockSprite->getPosition(), kTowerBlocks[i].centre) << i;
    EXPECT_EQ(button->m_pBlockSprite->getLocalZOrder(), 2) << i;
    EXPECT_EQ(button->getPosition(), kTowerBlocks[i].centre) << i;
    EXPECT_EQ(button->m_pBlockBody->GetType(), b2_dynamicBody) << i;
  }
}
