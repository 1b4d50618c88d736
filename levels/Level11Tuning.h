#pragma once

// Level 11's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level11 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// Each tap on the hero pushes him forward only. The design's kick also drives
// him down at 30 m/s into the floor or the wedge under him, so how far he got
// up the wedges depended on the exact rhythm of the taps; without it, it
// depends on how many taps he is given.
inline constexpr Tuning kDefault{.shared = {.step = {}, .heroPush = HeroPush{3, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level11
