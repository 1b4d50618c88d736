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

// The hero is a 192 kg ball on a 65 kg plank balanced on one brick: with one
// world step a frame the tower under him sways until he rolls off onto the
// slab, and the level is lost untouched at 8.4 s. Four smaller steps a frame
// keep both towers standing for a minute and more. A tap sends the hero on at
// 4 m/s without the downward 30 m/s kick, which drove him into the loose
// planks: three taps now carry him off his tower and down the fallen right
// tower's rubble through the door.
inline constexpr Tuning kDefault{
    .shared = {.step = WorldStep{10, 10, 4}, .heroPush = HeroPush{4, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level04
