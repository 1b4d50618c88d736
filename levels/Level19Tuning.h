#pragma once

// Level 19's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level19 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// Each tap on the hero pushes him forward only. The design's kick also drives
// him down at 30 m/s, so he bounced off the first slope and rolled back to the
// start about one time in seven, however evenly he was tapped.
inline constexpr Tuning kDefault{.shared = {.step = {}, .heroPush = HeroPush{3, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level19
