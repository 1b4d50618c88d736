#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Synth.h"

namespace assetgen {

// Encodes to constant-bitrate MP3 with LAME. The stream starts with LAME's
// info frame, which records the encoder delay and padding for gapless players.
bool encodeMp3(const synth::Sound& sound, int kbps, std::vector<std::uint8_t>& out,
               std::string& error);

}  // namespace assetgen
