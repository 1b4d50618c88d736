/*
 * Builds the name-to-recipe table on first use by running three registration functions over one
 * map, then keeps it.
 */
#include "audio/Sounds.h"

namespace assetgen {

const std::map<std::string, SoundFn>& soundRecipes() {
  static const std::map<std::string, SoundFn> recipes = [] {
    std::map<std::string, SoundFn> r;
    registerEffectSounds(r);
    registerVoiceSounds(r);
    registerMusic(r);
    return r;
  }();
  return recipes;
}

}  // namespace assetgen
