/*
 * Provides one shared generator, built on first use.
 */
#include <engine/Random.h>

namespace engine {

Random& Random::instance() {
  static Random random;
  return random;
}

}  // namespace engine
