#pragma once

// Level 6's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level06 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// The towers of level 4, and the same mend: four smaller world steps a frame
// keep the hero's tower standing (untouched he rolled off at 8.4 s; now the
// aircraft's ball is the first to roll, off the right tower at 13 s), and a
// tap sends him on at 4 m/s without the downward kick, so that a few taps run
// him after the aircraft when its tower leans over.
inline constexpr Tuning kDefault{
    .shared = {.step = WorldStep{10, 10, 4}, .heroPush = HeroPush{4, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level06
