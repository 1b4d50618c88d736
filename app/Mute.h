#pragma once

// The player's mute switch, kept in the settings beside the progress so it
// survives a restart.
namespace mute {

constexpr const char* kStoredKey = "ROOKWARDEN_MUTE";

// Mutes the audio engine if the player left the game muted last time. Never
// unmutes: a launch asked to be silent stays silent.
void restoreStored();

// Flips music and effects together and remembers the new state.
void toggle();

}  // namespace mute
