#pragma once

#include <engine/Audio.h>

#include <string>

// The sound library's one entry: the audio engine on the default device,
// owned by the caller, or null with the reason in `why`.
extern "C" engine::AudioEngine* rwengine_sdl_open_sound(std::string* why);

namespace engine_sdl {

using OpenSoundFn = engine::AudioEngine* (*)(std::string* why);
inline constexpr const char* kOpenSoundSymbol = "rwengine_sdl_open_sound";

}  // namespace engine_sdl
