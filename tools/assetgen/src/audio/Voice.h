#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/Synth.h"

// A small formant singer: a buzzing source shaped by three vowel resonances,
// enough for hummed or sung phrases with a pitch contour.
namespace assetgen::synth {

struct Syllable {
  double start = 0;                       // seconds
  double length = 0.3;                    // seconds
  double pitchFrom = 220, pitchTo = 220;  // Hz, glided across the syllable
  std::string vowels = "a";               // glides through these: a e i o u, m = hum
  double amp = 1.0;
  double breath = 0.0;  // noisy onset ("h")
};

struct VoiceStyle {
  double formantScale = 1.0;  // 1 male, about 1.2 female
  double vibratoDepth = 0.012;
  double vibratoRate = 5.5;
  double roughness = 0.0;  // pitch jitter for laughs and sobs
};

Buffer sing(const std::vector<Syllable>& syllables, double totalSeconds, const VoiceStyle& style,
            std::uint64_t seed);

}  // namespace assetgen::synth
