#pragma once

// Level 9's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level09 {

struct Tuning {
  // The corner the left gunman cannot see into: 120 points wide from x 30,
  // and this high from y 40.
  float hidingPlaceHeight = 170;
};

// Up to y 210: a helicopter hiding there, its body clear of the floor at
// y 110.5, has 100 points to hover in while the gunman falls past its height,
// and each upward tap lifts it 29 of them. A tap a little late or early lets
// it climb out of the corner or drop onto the floor.
inline constexpr Tuning kClassic{.hidingPlaceHeight = 170};

// Up to y 270, level with the top of the helicopter's starting pillar: room
// for a steady rhythm of taps, a little quick or slow, to hold it there.
inline constexpr Tuning kDefault{.hidingPlaceHeight = 230};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level09
