#pragma once

// Level 10's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level10 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// A tap sends the hero on at 3 m/s more without the downward 30 m/s kick:
// the kick drove him into the loose floor and only taps nine or ten frames
// apart got him up the wedge and over the gap. Without it the number of taps
// decides, not their rhythm: five or more taps at any pace carry him over.
inline constexpr Tuning kDefault{.shared = {.step = std::nullopt, .heroPush = HeroPush{3, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level10
