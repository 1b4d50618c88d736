// Sung and hummed lines: the hero, the girl and the boss.
#include <cmath>

#include "audio/Sounds.h"
#include "audio/Voice.h"

namespace assetgen {

namespace {

using namespace synth;

// Leaving right empty is what marks the sound as mono.
Sound mono(Buffer b) {
  Sound s;
  s.left = std::move(b);
  return s;
}

VoiceStyle hero() {
  VoiceStyle v;
  v.formantScale = 1.0;
  v.vibratoDepth = 0.015;
  return v;
}

VoiceStyle girl() {
  VoiceStyle v;
  v.formantScale = 1.22;
  v.vibratoDepth = 0.02;
  v.vibratoRate = 6.0;
  return v;
}

VoiceStyle boss() {
  VoiceStyle v;
  v.formantScale = 0.88;
  v.vibratoDepth = 0.01;
  v.roughness = 0.03;
  return v;
}

double hz(double midi) { return midiToHz(midi); }

// Rows follow the field order of Syllable: start, length, from and to pitch, vowels, amp, breath.
// The last syllable has faded by 0.78 + 0.65 + 0.06 = 1.49 s, inside the 1.7 s buffer, so it is
// not cut.
Sound iLoveYou() {
  // "I - love - you", rising then resolving: G3 B3 D4 .. B3.
  std::vector<Syllable> s = {
      {0.00, 0.30, hz(55), hz(57), "ai", 1.0, 0.0},
      {0.36, 0.36, hz(59), hz(62), "mau", 1.0, 0.0},
      {0.78, 0.65, hz(64), hz(62), "iu", 1.0, 0.0},
  };
  return mono(sing(s, 1.7, hero(), 101));
}

Sound ohNo() {
  std::vector<Syllable> s = {
      {0.00, 0.34, hz(62), hz(61), "o", 1.0, 0.3},
      {0.40, 0.70, hz(60), hz(53), "mo", 1.0, 0.0},
  };
  return mono(sing(s, 1.35, hero(), 102));
}

Sound wantTo() {
  // "I want to..." hopeful, ending up in the air.
  std::vector<Syllable> s = {
      {0.00, 0.26, hz(57), hz(57), "ai", 1.0, 0.0},
      {0.30, 0.34, hz(59), hz(60), "uao", 1.0, 0.0},
      {0.70, 0.55, hz(62), hz(66), "mu", 1.0, 0.0},
  };
  return mono(sing(s, 1.45, hero(), 103));
}

Sound girlCry() {
  // Sobbing: short falling whimpers, then a long wail.
  std::vector<Syllable> s;
  // Running start time: whimpers begin at 0, 0.24 and 0.48 s, each a semitone below the one
  // before. The loop leaves t at 0.72, so the wail starts at 0.77 and the buffer lasts 1.87 s.
  double t = 0;
  for (int k = 0; k < 3; ++k) {
    s.push_back({t, 0.16, hz(76 - k), hz(72 - k), "u", 0.8, 0.4});
    t += 0.24;
  }
  s.push_back({t + 0.05, 0.9, hz(77), hz(69), "ua", 1.0, 0.3});
  VoiceStyle v = girl();
  v.vibratoDepth = 0.04;
  v.vibratoRate = 7.5;
  return mono(sing(s, t + 1.15, v, 104));
}

Sound girlLost() {
  // "Help!" cried out, then fading away.
  std::vector<Syllable> s = {
      {0.00, 0.35, hz(79), hz(81), "ee", 1.0, 0.6},
      {0.45, 0.9, hz(81), hz(72), "ou", 0.9, 0.2},
  };
  Buffer b = sing(s, 1.55, girl(), 105);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The fade begins at factor 1 with the second syllable, so there is no step, and reaches about
    // 0.21 at the end.
    if (t > 0.45) b[i] *= static_cast<float>(std::exp(-(t - 0.45) * 1.4));
  }
  return mono(b);
}

// Builds count short falling syllables, each filling 62% of its spacing and starting fall
// semitones below the last. Loudness drops by 0.04 per step, so count must stay at 25 or below to
// keep it positive: with 7 the last has 0.76.
Sound laugh(int count, double startMidi, double fall, std::uint64_t seed, double spacing) {
  std::vector<Syllable> s;
  for (int k = 0; k < count; ++k) {
    double m = startMidi - fall * k;
    s.push_back({k * spacing, spacing * 0.62, hz(m + 1), hz(m - 1), "a", 1.0 - 0.04 * k, 0.9});
  }
  return mono(sing(s, count * spacing + 0.3, boss(), seed));
}

Sound knockedDown() {
  // A grunt and the thud of hitting the floor.
  std::vector<Syllable> s = {{0.0, 0.22, hz(52), hz(45), "uo", 1.0, 0.7}};
  Buffer b = sing(s, 0.8, hero(), 107);
  double phase = 0;
  // The thud enters at 0.12 s, while the grunt still sounds, and its pitch drops from 145 towards
  // 45 Hz.
  for (std::size_t i = synth::samples(0.12); i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate - 0.12;
    double f = 45 + 100 * std::exp(-t / 0.04);
    phase += f / kRate;
    b[i] += static_cast<float>(sine(phase) * decayEnv(t, 0.002, 0.12) * 0.9);
  }
  return mono(b);
}

}  // namespace

void registerVoiceSounds(std::map<std::string, SoundFn>& out) {
  out["iloveyou.mp3"] = iLoveYou;
  out["ohno.mp3"] = ohNo;
  out["wantto.mp3"] = wantTo;
  out["girlcry.mp3"] = girlCry;
  out["girllost.mp3"] = girlLost;
  // Lambdas bind the arguments, because a recipe takes none.
  out["bossxiao1.mp3"] = [] { return laugh(4, 50, 0.5, 108, 0.2); };
  out["bossxiao2.mp3"] = [] { return laugh(7, 47, 0.8, 109, 0.17); };
  out["medaodi.mp3"] = knockedDown;
}

}  // namespace assetgen
