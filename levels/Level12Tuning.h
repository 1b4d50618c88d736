#pragma once

// Level 12's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level12 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// The world advances in four steps a frame instead of one. With one, the
// hero's body often snags on the corner where the second wedge meets the
// plank beside it, stops there whatever he is tapped, and rolls back down
// to the start.
inline constexpr Tuning kDefault{.shared = {.step = WorldStep{10, 10, 4}, .heroPush = {}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level12
