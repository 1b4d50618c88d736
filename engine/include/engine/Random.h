#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Uniform 32-bit numbers from a seedable generator (same seed, same numbers,
// on every machine).
class Random {
 public:
  static Random& instance();
  void seed(uint32_t s) {
    m_seed = s;
    m_gen.seed(s);
  }
  uint32_t seedValue() const { return m_seed; }
  uint32_t next32() { return static_cast<uint32_t>(m_gen()); }

 private:
  uint32_t m_seed = 5489u;
  std::mt19937 m_gen{5489u};
};

}  // namespace engine
