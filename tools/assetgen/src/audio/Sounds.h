#pragma once

#include <functional>
#include <map>
#include <string>

#include "audio/Synth.h"

namespace assetgen {

using SoundFn = std::function<synth::Sound()>;

// Sound recipes by file name ("shot.mp3", "background1.mp3").
const std::map<std::string, SoundFn>& soundRecipes();

void registerEffectSounds(std::map<std::string, SoundFn>& out);
void registerVoiceSounds(std::map<std::string, SoundFn>& out);
void registerMusic(std::map<std::string, SoundFn>& out);

}  // namespace assetgen
