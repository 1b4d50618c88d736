#pragma once

// Level 18's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level18 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// Each tap on the hero pushes him forward only. The design's kick also drives
// him down at 30 m/s; on the crates and the sheep that makes him hop and
// bounce back off the sheep left in the narrow gap, so a walk that worked once
// seldom worked twice.
inline constexpr Tuning kDefault{.shared = {.step = {}, .heroPush = HeroPush{3, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level18
