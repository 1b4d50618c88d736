/*
 * Reads the stored flag at launch, where only 1 mutes, and flips the engine's state, storing it as
 * 1 or 0.
 */
#include "app/Mute.h"

#include <engine/Engine.h>

using namespace engine;

namespace mute {

void restoreStored() {
  if (Settings::instance().getIntegerForKey(kStoredKey, 0) == 1)
    AudioEngine::instance().setMuted(true);
}

void toggle() {
  AudioEngine& audio = AudioEngine::instance();
  const bool muted = !audio.isMuted();
  audio.setMuted(muted);
  Settings::instance().setIntegerForKey(kStoredKey, muted ? 1 : 0);
}

}  // namespace mute
