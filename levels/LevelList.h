#pragma once

#include <iterator>

// Every level of the game, in play order, numbered from 1 without gaps.
// Adding a level means adding its number here and writing its own files
// (levels/LevelNN.cpp and levels/LevelNN.inc, its solution, test, doc page
// and art): the build pastes each listed level's members into HelloWorld,
// the level table is made from this list, and the screen numbers below
// follow from it.
//
// ROOKWARDEN_LEVELS(LEVEL) expands to LEVEL(n) once for each level n.
// clang-format off
#define ROOKWARDEN_LEVELS(LEVEL) \
  LEVEL(1) \
  LEVEL(2) \
  LEVEL(3) \
  LEVEL(4) \
  LEVEL(5) \
  LEVEL(6) \
  LEVEL(7) \
  LEVEL(8) \
  LEVEL(9) \
  LEVEL(10) \
  LEVEL(11) \
  LEVEL(12) \
  LEVEL(13) \
  LEVEL(14) \
  LEVEL(15) \
  LEVEL(16) \
  LEVEL(17) \
  LEVEL(18) \
  LEVEL(19) \
  LEVEL(20)
// clang-format on

namespace levels {

#define ROOKWARDEN_LEVEL_NUMBER(n) n,
inline constexpr int kLevelNumbers[] = {ROOKWARDEN_LEVELS(ROOKWARDEN_LEVEL_NUMBER)};
#undef ROOKWARDEN_LEVEL_NUMBER

// How many levels there are. Screen 0 is level select (and the story intro
// before it), screens 1 to kLevelCount are the levels, then the ending.
inline constexpr int kLevelCount = int(std::size(kLevelNumbers));
inline constexpr int kEndingScreen = kLevelCount + 1;
inline constexpr int kScreenCount = kLevelCount + 2;

constexpr bool numberedInOrder() {
  for (int i = 0; i < kLevelCount; ++i)
    if (kLevelNumbers[i] != i + 1) return false;
  return true;
}
static_assert(numberedInOrder(), "the levels are numbered 1, 2, 3 ... in the list");

}  // namespace levels
