#pragma once

// Level 20's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level20 {

struct Tuning {
  // How fast, in m/s, a shot on a flying bullet sends it back to the right.
  float knockBackSpeed;
  // Whether the knocked bullet is thrown back onto the boss (crossing at
  // knockBackSpeed and falling onto his body as it gets there), or only has
  // knockBackSpeed added to the way it was flying.
  bool knockBackAimsAtBoss;
};

// The design adds 15 m/s to a bullet that flies left at 15 m/s: it stops dead
// and drops, and only a second shot on it as it falls can send it on to the
// boss.
inline constexpr Tuning kClassic{.knockBackSpeed = 15, .knockBackAimsAtBoss = false};

// One shot on the bullet sends it back into the boss. Reversing its speed
// alone is not enough: the bullet keeps falling on the way back and strikes
// the crates or flies over the boss unless it was hit in a band of about 60
// points.
inline constexpr Tuning kDefault{.knockBackSpeed = 15, .knockBackAimsAtBoss = true};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level20
