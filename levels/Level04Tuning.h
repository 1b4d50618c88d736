#pragma once

// Level 4's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level04 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

inline constexpr Tuning kDefault{};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level04
