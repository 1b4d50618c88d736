#pragma once

// Level 2's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level02 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// A tap sends the hero on with a small hop, 5 m/s up, instead of the kick of
// 30 m/s down. Once the trigger has fallen against the extinguisher, the two
// lie across the floor between him and the door: kicked down he could only
// push at them until they jammed, and he was stuck; hopping, he gets over them.
inline constexpr Tuning kDefault{.shared = {.step = std::nullopt, .heroPush = HeroPush{3, 5}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level02
