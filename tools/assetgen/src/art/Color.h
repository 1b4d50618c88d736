/*
 * An RGBA colour stored as doubles, with operations that return a new value and leave the original
 * unchanged.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  Color shade(double f) const {  // f < 1 darker, f > 1 lighter
    // With f = 1.5 a channel of 0.4 becomes 0.4 + 0.6 * 0.5 = 0.7; f = 2 reaches full white.
    auto c = [f](double v) { return f <= 1 ? v * f : v + (1 - v) * (f - 1); };
    return {c(r), c(g), c(b), a};
  }
  Color mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Color alpha(double na) const { return {r, g, b, std::clamp(na, 0.0, 1.0)}; }
};

constexpr Color hex(std::uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

}  // namespace assetgen
