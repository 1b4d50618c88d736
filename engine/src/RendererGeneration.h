#pragma once

namespace engine::detail {

// Bumped whenever the renderer is replaced, so text rasterised by an earlier
// renderer can be noticed and redone by the current one.
unsigned rendererGeneration();

}  // namespace engine::detail
