#pragma once

// Level 8's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level08 {

struct Tuning {
  // How far above the switch's centre lies the point the helicopter's box
  // has to cover to turn the tank off.
  float switchReach = 28;
};

// The point is the top of the switch: the helicopter's picture has to dip
// onto it while its body stays off the floor, a band of 30 points that a
// falling helicopter crosses in ten frames.
inline constexpr Tuning kClassic{.switchReach = 28};

// 42 points higher, the band is 72 points deep: still low over the switch,
// but an upward tap that stops the fall has twenty frames to come.
inline constexpr Tuning kDefault{.switchReach = 70};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level08
