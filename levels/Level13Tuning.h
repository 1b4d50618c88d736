#pragma once

// Level 13's numbers in both modes, side by side: `kClassic` plays the original
// design, `kDefault` the game as it should play. Read them through tuning().
#include "scene/SharedTuning.h"

namespace level13 {

struct Tuning {
  // Where the first ball hangs across, over the first gap (which runs from
  // 254 to 308).
  float firstBallX;
  // The shared physics this level plays by instead (unset: the shared table).
  SharedOverrides shared;
};

// The design's first ball reaches 1.5 points into the brick left of its gap:
// it grazes the corner as it falls, picks up spin, and soon rolls out along
// the bricks into the hero, who is lost at 4.9 s if he is left alone.
inline constexpr Tuning kClassic{.firstBallX = 277.5f, .shared = {}};

// The first ball hangs clear of both bricks and keeps to its gap. A tap on the
// hero pushes him forward only: the design's 30 m/s downward kick also drove
// him into whichever gap he was over when tapped.
inline constexpr Tuning kDefault{.firstBallX = 281.0f,
                                 .shared = {.step = {}, .heroPush = HeroPush{3, 0}}};

inline const Tuning& tuning() { return forMode(kClassic, kDefault); }

}  // namespace level13
