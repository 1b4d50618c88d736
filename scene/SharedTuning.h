#pragma once

// The physics every level shares, in both modes side by side: `kClassic` is
// the original design's numbers, `kDefault` what the game plays by. A level
// may override the step settings and the hero's push through its own tuning
// table (see levels/Level04Tuning.h); levels that do not keep these.
#include <optional>

#include "scene/PlayMode.h"

// How the world advances each frame: `subSteps` Box2D steps of dt/subSteps.
struct WorldStep {
  int velocityIterations = 10;
  int positionIterations = 10;
  int subSteps = 1;
};

// A tap on the hero: an impulse of (right, down) m/s times his mass.
struct HeroPush {
  float right = 3;
  float down = -30;
};

struct SharedTuning {
  // Points per metre on frames narrower than kWideFrame, and on wider ones.
  float pointsPerMetre = 32;
  float pointsPerMetreWide = 32;
  // The damping of every moving body, likewise.
  float damping = 0.003f;
  float dampingWide = 0.003f;
  float wideFramePixels = 2048;
  WorldStep step;
  HeroPush heroPush;
};

inline constexpr SharedTuning kClassicShared{
    .pointsPerMetre = 32,
    .pointsPerMetreWide = 12,  // wide frames get a larger world
    .damping = 0.003f,
    .dampingWide = 0.001f,
    .wideFramePixels = 2048,
    .step = {10, 10, 1},
    .heroPush = {3, -30},
};

// The same world whatever the window: a player's level must not change under
// them when they go fullscreen on a wide monitor.
inline constexpr SharedTuning kDefaultShared{
    .pointsPerMetre = 32,
    .pointsPerMetreWide = 32,
    .damping = 0.003f,
    .dampingWide = 0.003f,
    .wideFramePixels = 2048,
    .step = {10, 10, 1},
    .heroPush = {3, -30},
};

inline const SharedTuning& sharedTuning() { return forMode(kClassicShared, kDefaultShared); }

// What a level's own tuning table may set in place of the shared values.
// Unset fields fall back to sharedTuning().
struct SharedOverrides {
  std::optional<WorldStep> step;
  std::optional<HeroPush> heroPush;
};
