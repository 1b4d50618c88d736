#pragma once

// Level 5's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level05 {

struct Tuning {
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

inline constexpr Tuning kClassic{};

// The cart slides along at a point a tick, 3.1 m/s. A tap sent the hero on
// at 3 m/s: landing on the passing cart, he was slower than it, and it slid
// away under him unless he stepped off his plank within a few frames of the
// one right moment. At 4 m/s he walks along the cart's top to its front end
// and the door, whenever he steps onto it.
inline constexpr Tuning kDefault{.shared = {.step = std::nullopt, .heroPush = HeroPush{4, -30}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level05
