#pragma once

namespace engine::detail {

// Frame times are sums of fractions like 1/60 that are not exact in binary:
// 120 such frames must still count as 2 s.
constexpr double kActionEpsilon = 1e-6;

}  // namespace engine::detail
