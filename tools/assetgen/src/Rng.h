#pragma once

#include <cstdint>

namespace assetgen {

// Small fixed-seed generator (splitmix64). Every asset seeds its own so that
// the output never depends on the order in which threads pick up the work.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  // Uniform in [-1, 1).
  double signedUnit() { return uniform() * 2.0 - 1.0; }

 private:
  std::uint64_t m_state;
};

// Stable seed from a name, so each asset gets the same numbers on every run.
inline std::uint64_t seedFromName(const char* name) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char* p = name; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace assetgen
