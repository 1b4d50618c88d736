#pragma once

// Level 12's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level12 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

// In both modes a tap only steps the hero forward: the kick every other level
// gives him would throw him at the enemy.
inline constexpr HeroPush kGentlePush{3, -1.5f};

inline constexpr Tuning kClassic{.shared = {.step = {}, .heroPush = kGentlePush}};

// The world advances in four steps a frame instead of one. With one, the
// hero's body often snags on the corner where the second wedge meets the
// plank beside it, stops there whatever he is tapped, and rolls back down
// to the start.
inline constexpr Tuning kDefault{.shared = {.step = WorldStep{10, 10, 4}, .heroPush = kGentlePush}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level12
