/*
 * Renders syllables into one mono buffer. For each, a saw follows the gliding pitch, takes on
 * breath noise, and passes through three parallel band-pass filters whose outputs are summed with
 * the current vowel's gains. Filters and oscillator start afresh per syllable, while the two noise
 * generators run on through the phrase. Overlapping syllables add up, and whatever passes
 * totalSeconds is cut.
 */
#include "audio/Voice.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

namespace {

struct Formants {
  double f[3];
  double gain[3];
};

Formants vowel(char v) {
  switch (v) {
    case 'a':
      return {{780, 1150, 2800}, {1.0, 0.55, 0.25}};
    case 'e':
      return {{480, 1800, 2550}, {1.0, 0.5, 0.3}};
    case 'i':
      return {{300, 2250, 3000}, {1.0, 0.35, 0.3}};
    case 'o':
      return {{520, 850, 2450}, {1.0, 0.6, 0.15}};
    case 'u':
      return {{330, 870, 2250}, {1.0, 0.4, 0.1}};
    case 'm':
    default:
      return {{260, 1300, 2400}, {1.0, 0.08, 0.04}};
  }
}

Formants lerp(const Formants& a, const Formants& b, double t) {
  Formants r{};
  for (int i = 0; i < 3; ++i) {
    r.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
    r.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * t;
  }
  return r;
}

}  // namespace

Buffer sing(const std::vector<Syllable>& syllables, double totalSeconds, const VoiceStyle& style,
            std::uint64_t seed) {
  Buffer out = silence(totalSeconds);
  Noise noise(seed);
  Noise jitter(seed ^ 0x9e37);
  for (const Syllable& s : syllables) {
    Saw src;
    Biquad bands[3];
    std::size_t begin = samples(s.start);
    std::size_t len = samples(s.length + 0.08);
    double jit = 0, jitTarget = 0;
    for (std::size_t i = 0; i < len && begin + i < out.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double u = std::clamp(t / s.length, 0.0, 1.0);
      // Retuning runs once every 32 samples, about 0.7 ms, and also at i = 0, so the filters are
      // set before their first input.
      if (i % 32 == 0) {
        // Vowel glide along the syllable.
        double pos = u * (s.vowels.size() - 1);
        // With vowels "mau" and u = 0.75, pos is 1.5, halfway from a to u. At u = 1 both indexes
        // stop at the last letter. An empty string would wrap size() - 1, so vowels needs at least
        // one letter.
        std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(pos), s.vowels.size() - 1);
        std::size_t k2 = std::min(k + 1, s.vowels.size() - 1);
        Formants fm = lerp(vowel(s.vowels[k]), vowel(s.vowels[k2]), pos - k);
        for (int b = 0; b < 3; ++b)
          bands[b].set(Biquad::Type::BandPass, fm.f[b] * style.formantScale,
                       fm.f[b] / (70.0 + 30.0 * b), 0);
        // Gains are kept in the filters' inputs below.
        (void)fm;
        if (i % 1024 == 0) jitTarget = jitter.next() * style.roughness;
      }
      jit += (jitTarget - jit) * 0.002;
      double glide = u * u * (3 - 2 * u);
      // Interpolates by ratio, so the glide is even in semitones: halfway from 220 to 440 Hz is
      // 311 Hz. Both pitches must be positive.
      double pitch = s.pitchFrom * std::pow(s.pitchTo / s.pitchFrom, glide);
      pitch *=
          1 +
          style.vibratoDepth * std::sin(2 * M_PI * style.vibratoRate * t) * std::min(1.0, t * 4) +
          jit;
      // Rises over 25 ms, holds until 0.02 s before the syllable's length and reaches zero 0.06 s
      // after it, inside the 0.08 s allowed by len.
      double env = std::min(1.0, t / 0.025) * std::clamp((s.length + 0.06 - t) / 0.08, 0.0, 1.0);
      double x = src.next(pitch) * env;
      double h = s.breath > 0 ? noise.next() * s.breath * std::exp(-t / 0.05) : 0;
      double pos = u * (s.vowels.size() - 1);
      std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(pos), s.vowels.size() - 1);
      std::size_t k2 = std::min(k + 1, s.vowels.size() - 1);
      Formants fm = lerp(vowel(s.vowels[k]), vowel(s.vowels[k2]), pos - k);
      double y = 0;
      for (int b = 0; b < 3; ++b) y += bands[b].process(x + h) * fm.gain[b];
      out[begin + i] += static_cast<float>(y * s.amp);
    }
  }
  return out;
}

}  // namespace assetgen::synth
