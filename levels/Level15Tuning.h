#pragma once

// Level 15's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level15 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// The design's tap drives the hero 30 m/s down into the crates: he can never
// hop, so once the high crate and the ball lie on the floor between him and
// the door only a lucky bounce gets him over them, and the hinted plan wins
// about 40 times in 100. A tap that lifts him 3 m/s instead keeps the first
// tap a short step along the crates (the high crate still lands on him and
// tips into the spring's column), and two taps in quick succession make a
// leap from the last crate over the fallen crate and the ball into the door.
inline constexpr Tuning kDefault{.shared = {.step = {}, .heroPush = HeroPush{3, 3}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level15
