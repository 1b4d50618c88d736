// The two music loops. Every note is mixed with wrap-around into a buffer of
// exactly the loop's length, so tails ring on into the start and the loop
// joins without a seam.
#include <cmath>
#include <vector>

#include "audio/Sounds.h"

namespace assetgen {

namespace {

using namespace synth;

// Mix bus for one loop. Both channels have the same fixed length, and add places a mono voice in
// them with equal-power panning, where pan runs from -1 (left) to 1 (right).
struct Stereo {
  Buffer l, r;
  explicit Stereo(double seconds) : l(silence(seconds)), r(silence(seconds)) {}
  void add(const Buffer& b, double at, double gain, double pan) {
    // Cosine and sine keep the summed power constant: pan 0 gives 0.707 on each side, pan -0.35
    // about 0.87 left and 0.49 right.
    double gl = gain * std::cos((pan + 1) * M_PI / 4), gr = gain * std::sin((pan + 1) * M_PI / 4);
    mixInto(l, b, at, gl, true);
    mixInto(r, b, at, gr, true);
  }
};

// Position and length are in beats and midi is a note number; the loops multiply by their beat
// length to get seconds.
struct Note {
  double beat, len, midi;
};

Buffer bass(double freq, double seconds) {
  // The release starts at 0.9 of the note and takes 0.08 s, so the extra 0.15 s lets it reach zero
  // before the buffer ends.
  Buffer b = silence(seconds + 0.15);
  Saw saw;
  Biquad lp;
  lp.set(Biquad::Type::LowPass, 420, 1.1);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = adsr(t, seconds * 0.9, 0.006, 0.12, 0.7, 0.08);
    phase += freq / kRate;
    b[i] = static_cast<float>((lp.process(saw.next(freq)) * 0.6 + sine(phase) * 0.6) * env);
  }
  return b;
}

// Sums the chord's notes into one buffer. Each note is a sine plus a partial two octaves up that
// dies within a fraction of a second, which gives the struck attack. The extra 0.6 s covers the
// 0.5 s release.
Buffer epiano(const std::vector<double>& midis, double seconds) {
  Buffer b = silence(seconds + 0.6);
  for (double m : midis) {
    double f = midiToHz(m), phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      phase += f / kRate;
      double env = adsr(t, seconds, 0.005, 0.4, 0.35, 0.5);
      double bell = std::exp(-t / 0.12);
      b[i] += static_cast<float>((sine(phase) + 0.3 * bell * sine(phase * 4.0)) * env * 0.25);
    }
  }
  return b;
}

Buffer vibes(double freq, double seconds) {
  Buffer b = silence(seconds + 1.0);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += freq / kRate;
    // Past the note's length a faster decay damps the ring; over the extra 1.0 s it falls to about
    // 0.001.
    double env = decayEnv(t, 0.004, 0.9) * (t > seconds ? std::exp(-(t - seconds) / 0.15) : 1.0);
    double trem = 0.85 + 0.15 * std::sin(2 * M_PI * 5.5 * t);
    b[i] = static_cast<float>((sine(phase) + 0.25 * sine(phase * 4) * std::exp(-t / 0.2)) * env *
                              trem);
  }
  return b;
}

// Plucked string (Karplus-Strong) for the spy guitar.
Buffer pluck(double freq, double seconds, std::uint64_t seed) {
  Buffer b = silence(seconds + 0.4);
  // The delay line holds one cycle in whole samples: 440 Hz gives 44100 / 440 = 100.2, cut to 100.
  // freq must not exceed kRate, or period is zero and the modulo below fails.
  std::size_t period = static_cast<std::size_t>(kRate / freq);
  std::vector<double> line(period);
  Noise n(seed);
  for (double& v : line) v = n.next();
  double last = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    std::size_t k = i % period;
    double v = line[k];
    // Averaging neighbouring samples on each trip round the line removes the high harmonics first,
    // and the factor 0.996 makes the rest die away, so noise settles into a string tone.
    double next = 0.5 * (v + line[(k + 1) % period]) * 0.996;
    line[k] = next;
    last = 0.7 * last + 0.3 * v;
    double env = std::min(1.0, t / 0.003) * (t > seconds ? std::exp(-(t - seconds) / 0.06) : 1.0);
    b[i] = static_cast<float>(last * env);
  }
  return b;
}

Buffer kick() {
  Buffer b = silence(0.35);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from 160 Hz towards 50 Hz. Adding up phase per sample keeps the wave
    // continuous while the frequency changes.
    phase += (50 + 110 * std::exp(-t / 0.03)) / kRate;
    b[i] = static_cast<float>(sine(phase) * decayEnv(t, 0.001, 0.09));
  }
  return b;
}

// Band-passed noise gives the rattle and a 190 Hz sine the body; tau sets how fast both fade.
Buffer snare(std::uint64_t seed, double tau) {
  Buffer b = silence(0.3);
  Noise n(seed);
  Biquad bp;
  bp.set(Biquad::Type::BandPass, 2200, 0.8);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += 190 / static_cast<double>(kRate);
    b[i] = static_cast<float>((bp.process(n.next()) * 1.2 + sine(phase) * 0.4) *
                              decayEnv(t, 0.001, tau));
  }
  return b;
}

Buffer hat(std::uint64_t seed, double tau) {
  Buffer b = silence(0.12);
  Noise n(seed);
  Biquad hp;
  hp.set(Biquad::Type::HighPass, 7000, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    b[i] = static_cast<float>(hp.process(n.next()) * decayEnv(t, 0.001, tau));
  }
  return b;
}

Sound finish(Stereo& s) {
  Sound out;
  out.left = std::move(s.l);
  out.right = std::move(s.r);
  return out;
}

// Menu: a slow lounge tune, 8 bars at 80 bpm (24 s).
Sound menuLoop() {
  const double beat = 0.75;
  const int bars = 8;
  Stereo mix(bars * 4 * beat);
  // One row per bar in both tables: chords for the piano, walk for the bass with one note per
  // beat. Raising bars needs more rows, since the rows are read by bar index.
  const std::vector<std::vector<double>> chords = {
      {60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65},
      {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}};
  const std::vector<std::vector<double>> walk = {
      {36, 40, 43, 45}, {33, 36, 40, 43}, {38, 41, 45, 43}, {31, 35, 38, 41},
      {36, 40, 43, 45}, {33, 36, 40, 43}, {29, 33, 36, 38}, {31, 35, 38, 35}};
  for (int bar = 0; bar < bars; ++bar) {
    double t0 = bar * 4 * beat;
    for (int q = 0; q < 4; ++q)
      mix.add(bass(midiToHz(walk[bar][q]), beat * 0.9), t0 + q * beat, 0.55, 0.0);
    mix.add(epiano(chords[bar], beat * 1.2), t0 + 1.0 * beat, 0.5, -0.35);
    mix.add(epiano(chords[bar], beat * 0.6), t0 + 2.5 * beat, 0.35, -0.35);
    for (int e = 0; e < 8; ++e) {
      // Off-beat eighths come 0.12 s late: the first falls at 0.375 + 0.12 = 0.495 s, close to two
      // thirds of the beat.
      double swing = (e % 2) ? beat * 0.16 : 0.0;
      mix.add(hat(700 + bar * 8 + e, e % 2 ? 0.02 : 0.035), t0 + e * beat / 2 + swing, 0.12, 0.5);
    }
    mix.add(kick(), t0, 0.35, 0.0);
    mix.add(kick(), t0 + 2 * beat, 0.25, 0.0);
    mix.add(snare(800 + bar, 0.05), t0 + 3 * beat, 0.12, 0.1);
  }
  const std::vector<Note> melody = {
      {0, 1.5, 76},    {1.5, 0.5, 79}, {2, 1, 83},      {3, 1, 81},  {4, 1.5, 79},  {5.5, 0.5, 76},
      {6, 2, 72},      {8, 1, 77},     {9, 1, 81},      {10, 1, 84}, {11, 0.5, 83}, {11.5, 0.5, 81},
      {12, 2, 79},     {14, 1, 77},    {15, 1, 74},     {16, 1, 76}, {17, 1, 79},   {18, 1.5, 84},
      {19.5, 0.5, 83}, {20, 1.5, 81},  {21.5, 0.5, 79}, {22, 2, 76}, {24, 1, 77},   {25, 1, 81},
      {26, 1, 79},     {27, 1, 76},    {28, 2, 74},     {30, 1, 67}, {31, 1, 71}};
  // The last note ends on beat 32, the loop's end, and its tail wraps into the opening bar.
  for (const Note& n : melody)
    mix.add(vibes(midiToHz(n.midi), n.len * beat), n.beat * beat, 0.32, 0.35);
  return finish(mix);
}

// Levels: a brisk spy theme in A minor, 12 bars at 120 bpm (24 s).
Sound levelLoop() {
  const double beat = 0.5;
  const int bars = 12;
  Stereo mix(bars * 4 * beat);
  const int roots[] = {45, 45, 41, 40, 45, 45, 38, 40, 41, 43, 40, 40};
  const bool minor[] = {true, true,  false, false, true,  true,
                        true, false, false, false, false, false};
  const int riff[] = {0, 0, 3, 0, 5, 0, 3, 2};
  for (int bar = 0; bar < bars; ++bar) {
    double t0 = bar * 4 * beat;
    int r = roots[bar] - 12;
    for (int e = 0; e < 8; ++e) {
      int step = riff[e];
      // The riff's step 3 is a minor third; on major bars it becomes 4. Bar 2 has root 41, so r is
      // 29 and the step sounds as 33 instead of 32.
      if (!minor[bar] && step == 3) step = 4;
      mix.add(bass(midiToHz(r + step), beat * 0.42), t0 + e * beat / 2, 0.6, 0.0);
    }
    // Stabbed chords on the off-beats.
    std::vector<double> chord = {static_cast<double>(roots[bar] + 12),
                                 static_cast<double>(roots[bar] + 12 + (minor[bar] ? 3 : 4)),
                                 static_cast<double>(roots[bar] + 19)};
    for (int q = 0; q < 4; ++q)
      mix.add(epiano(chord, beat * 0.25), t0 + q * beat + beat / 2, 0.3, -0.4);
    // Drums.
    for (int q = 0; q < 4; ++q) {
      if (q == 0 || q == 2) mix.add(kick(), t0 + q * beat, 0.55, 0.0);
      if (q == 1 || q == 3) mix.add(snare(900 + bar * 4 + q, 0.08), t0 + q * beat, 0.3, 0.05);
    }
    for (int e = 0; e < 8; ++e)
      mix.add(hat(1000 + bar * 8 + e, 0.025), t0 + e * beat / 2, 0.13, 0.45);
    if (bar == bars - 1)
      for (int k = 0; k < 4; ++k)
        mix.add(snare(1200 + k, 0.05), t0 + 3 * beat + k * beat / 4, 0.22, -0.1);
  }
  std::vector<Note> melody = {{0, 0.5, 69},   {0.5, 0.5, 72},  {1, 1, 76},   {2, 0.5, 74},
                              {2.5, 0.5, 72}, {3, 1, 71},      {4, 1.5, 69}, {6, 0.5, 64},
                              {6.5, 0.5, 67}, {7, 1, 69},      {8, 1, 72},   {9, 0.5, 74},
                              {9.5, 0.5, 72}, {10, 1, 69},     {11, 1, 65},  {12, 2, 68},
                              {14, 0.5, 71},  {14.5, 0.5, 74}, {15, 1, 76}};
  // Bars 5 to 8: the same phrase with a new ending.
  for (int i = 0; i < 15; ++i) {
    // A copy is edited, because push_back may reallocate melody. The bound is the phrase's 15
    // notes, not the growing size.
    Note n = melody[i];
    n.beat += 16;
    // The notes first heard on beats 8 to 11 land here three semitones lower, such as 72 at beat 8
    // becoming 69 at beat 24.
    if (n.beat >= 24 && n.beat < 28) n.midi -= 3;  // over D minor
    melody.push_back(n);
  }
  for (Note n :
       {Note{28, 1, 76}, Note{29, 1, 74}, Note{30, 2, 71}, Note{32, 1, 72}, Note{33, 1, 69},
        Note{34, 1, 72}, Note{35, 1, 77}, Note{36, 1, 74}, Note{37, 1, 71}, Note{38, 1, 74},
        Note{39, 1, 79}, Note{40, 2, 76}, Note{42, 1, 75}, Note{43, 1, 76}, Note{44, 2, 64},
        Note{46, 1, 68}, Note{47, 1, 71}})
    melody.push_back(n);
  std::uint64_t seed = 2000;
  for (const Note& n : melody)
    mix.add(pluck(midiToHz(n.midi), n.len * beat, seed++), n.beat * beat, 0.5, 0.3);
  return finish(mix);
}

}  // namespace

// Stores the functions themselves; nothing is rendered until a recipe is called.
void registerMusic(std::map<std::string, SoundFn>& out) {
  out["background0.mp3"] = menuLoop;
  out["background1.mp3"] = levelLoop;
}

}  // namespace assetgen
