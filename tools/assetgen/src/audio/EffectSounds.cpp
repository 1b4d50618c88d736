// Short effects: taps, shots, explosions, spray, shock, door, jingles, rotor.
#include <algorithm>
#include <cmath>

#include "audio/Sounds.h"

namespace assetgen {

namespace {

using namespace synth;

// Synthesises the sound effects from oscillators, seeded noise, filters and envelopes. The small
// builders return single layers, and most effects start from a silent buffer and mix such layers
// in at a start time in seconds and a gain. Effects whose pitch or filter moves in their own way
// fill the buffer sample by sample instead. The result is wrapped as a Sound with just the left
// channel filled. Registration stores functions by file name, so nothing is rendered until one is
// called.
Sound mono(Buffer b) {
  Sound s;
  s.left = std::move(b);
  return s;
}

// Filtered noise burst with an exponential tail.
Buffer noiseBurst(double seconds, double tau, Biquad::Type type, double freq, double q,
                  std::uint64_t seed) {
  Buffer b = silence(seconds);
  Noise n(seed);
  Biquad f;
  f.set(type, freq, q);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The envelope is applied after the filter, so it also fades out whatever the filter is still
    // ringing with.
    b[i] = static_cast<float>(f.process(n.next()) * decayEnv(t, 0.002, tau));
  }
  return b;
}

// Sine with a falling pitch: kicks, thumps, booms.
Buffer thump(double seconds, double f0, double f1, double tau) {
  Buffer b = silence(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The pitch drops from f0 towards f1 with a time constant of 40 ms. For the gunshot's 180 to
    // 60 Hz it is about 104 Hz after 40 ms.
    double f = f1 + (f0 - f1) * std::exp(-t / 0.04);
    // Phase is counted in cycles and summed step by step. Multiplying the current frequency by t
    // would give the wrong pitch while the frequency is changing.
    phase += f / kRate;
    b[i] = static_cast<float>(sine(phase) * decayEnv(t, 0.002, tau));
  }
  return b;
}

// The wave argument selects sine for 0, triangle for 1 and a half-volume square for other values.
Buffer tone(double seconds, double freq, double tau, int wave) {
  Buffer b = silence(seconds);
  Square sq;
  Saw sw;
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += freq / kRate;
    double v = wave == 0 ? sine(phase) : (wave == 1 ? triangle(phase) : sq.next(freq, 0.35) * 0.5);
    (void)sw;
    b[i] = static_cast<float>(v * decayEnv(t, 0.004, tau));
  }
  return b;
}

Sound click() {
  Buffer b = silence(0.08);
  mixInto(b, tone(0.06, 1800, 0.012, 0), 0, 0.8);
  mixInto(b, noiseBurst(0.03, 0.004, Biquad::Type::HighPass, 3000, 0.7, 11), 0, 0.4);
  return mono(b);
}

// The two tones are not in a whole-number ratio, so they sound like a struck solid rather than a
// musical note.
Sound brickTap() {
  Buffer b = silence(0.16);
  mixInto(b, tone(0.15, 620, 0.03, 0), 0, 0.7);
  mixInto(b, tone(0.15, 1130, 0.02, 0), 0, 0.4);
  mixInto(b, noiseBurst(0.05, 0.008, Biquad::Type::BandPass, 1500, 1.2, 12), 0, 0.9);
  return mono(b);
}

// Three layers make the shot: a longer low-passed noise for the body, a very short bright one for
// the crack, and a falling thump for the weight.
Sound gunshot() {
  Buffer b = silence(0.5);
  mixInto(b, noiseBurst(0.5, 0.06, Biquad::Type::LowPass, 5000, 0.7, 13), 0, 1.0);
  mixInto(b, noiseBurst(0.05, 0.006, Biquad::Type::HighPass, 2500, 0.7, 14), 0, 0.8);
  mixInto(b, thump(0.3, 180, 60, 0.06), 0, 0.9);
  return mono(b);
}

Sound cannon() {
  Buffer b = silence(1.3);
  mixInto(b, thump(1.2, 120, 38, 0.3), 0, 1.0);
  mixInto(b, noiseBurst(1.2, 0.25, Biquad::Type::LowPass, 1400, 0.8, 15), 0, 0.9);
  mixInto(b, noiseBurst(0.1, 0.02, Biquad::Type::HighPass, 2000, 0.7, 16), 0, 0.5);
  // Metallic ring of the barrel.
  for (double f : {410.0, 655.0, 990.0}) mixInto(b, tone(1.2, f, 0.35, 0), 0.01, 0.08);
  return mono(b);
}

Sound explosion() {
  Buffer b = silence(1.9);
  Noise n(17);
  Biquad lp;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The cutoff falls from 3200 Hz towards 200 Hz, so the blast grows duller as it fades.
    // Recomputing the filter every 64 samples saves work, and since index 0 passes the test too,
    // the filter is set before its first use.
    if (i % 64 == 0) lp.set(Biquad::Type::LowPass, 200 + 3000 * std::exp(-t / 0.25), 0.8);
    b[i] = static_cast<float>(lp.process(n.next()) * decayEnv(t, 0.004, 0.45));
  }
  mixInto(b, thump(1.5, 90, 30, 0.4), 0, 1.2);
  // Crackles as debris falls.
  Noise c(18);
  for (int k = 0; k < 14; ++k) {
    // Each crackle draws twice from c, first for its time and then for its pitch. An extra draw in
    // this loop would shift all the later crackles.
    double at = 0.15 + 0.09 * k + 0.05 * c.next();
    mixInto(b, noiseBurst(0.03, 0.006, Biquad::Type::BandPass, 2500 + 800 * c.next(), 2, 19 + k),
            at, 0.25 * std::exp(-k * 0.12));
  }
  return mono(b);
}

Sound foamSpray() {
  Buffer b = silence(1.6);
  Noise n(21);
  Biquad bp, hp;
  hp.set(Biquad::Type::HighPass, 1500, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The band's centre swings between 2000 and 5000 Hz, which makes the hiss waver. The fixed
    // high-pass after it removes the low rumble.
    if (i % 64 == 0) bp.set(Biquad::Type::BandPass, 3500 + 1500 * std::sin(t * 9), 0.9);
    double env = adsr(t, 1.25, 0.06, 0.2, 0.75, 0.3);
    // The loudness flutters between 0.7 and 1.0 thirteen times a second.
    double sputter = 0.85 + 0.15 * std::sin(2 * M_PI * 13 * t);
    b[i] = static_cast<float>(hp.process(bp.process(n.next())) * env * sputter);
  }
  // Pop of the valve.
  mixInto(b, thump(0.15, 300, 120, 0.03), 0, 0.6);
  return mono(b);
}

Sound electricShock() {
  Buffer b = silence(1.3);
  Square sq;
  Noise n(23);
  Biquad bp;
  bp.set(Biquad::Type::BandPass, 2200, 1.5);
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = adsr(t, 1.1, 0.01, 0.1, 0.8, 0.2);
    // The buzz wobbles between 80 and 120 Hz, seven times a second.
    double buzz = sq.next(100 + 20 * std::sin(2 * M_PI * 7 * t), 0.3) * 0.35;
    double crackle = n.next();
    // Only noise peaks above 0.93 pass at full size. The rest drops to 15 percent, so the peaks
    // stand out as separate sparks.
    crackle = std::fabs(crackle) > 0.93 ? crackle : crackle * 0.15;
    b[i] = static_cast<float>((buzz + bp.process(crackle) * 1.4) * env);
  }
  return mono(b);
}

Sound doorOpen() {
  Buffer b = silence(1.0);
  // Latch click, then a creak: a resonant saw whose pitch wobbles.
  mixInto(b, noiseBurst(0.04, 0.006, Biquad::Type::BandPass, 2500, 2, 25), 0, 0.8);
  mixInto(b, tone(0.05, 900, 0.01, 0), 0.005, 0.4);
  Saw saw;
  Biquad bp;
  bp.set(Biquad::Type::BandPass, 1200, 4);
  // The creak starts 0.1 s in, and t is counted from that point so that its envelope and pitch
  // begin at zero. Samples are added rather than assigned, which keeps the latch click already in
  // the buffer.
  for (std::size_t i = samples(0.1); i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate - 0.1;
    double f = 180 + 90 * t + 30 * std::sin(2 * M_PI * 3.3 * t) + 12 * std::sin(2 * M_PI * 17 * t);
    double env = adsr(t, 0.65, 0.08, 0.1, 0.7, 0.2);
    b[i] += static_cast<float>(bp.process(saw.next(f)) * env * 0.9);
  }
  return mono(b);
}

Sound jumpDoor() {
  Buffer b = silence(0.75);
  Noise n(27);
  Biquad bp;
  double phase = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The noise band climbs by 5000 Hz per second while the sine below rises with the square of
    // time. The two together give the upward whoosh.
    if (i % 64 == 0) bp.set(Biquad::Type::BandPass, 400 + 5000 * t, 2.5);
    double env = adsr(t, 0.5, 0.05, 0.2, 0.7, 0.2);
    phase += (300 + 1400 * t * t) / kRate;
    b[i] = static_cast<float>(bp.process(n.next()) * env * 1.2 + sine(phase) * env * 0.25);
  }
  // Sparkle at the top of the sweep.
  for (int k = 0; k < 4; ++k)
    mixInto(b, tone(0.25, midiToHz(84 + k * 4), 0.06, 1), 0.35 + k * 0.06, 0.25);
  return mono(b);
}

// Body falling: thud and a short slide.
Sound bodyFall(double pitch, std::uint64_t seed) {
  // The pitch factor scales both thumps but not the noise. At 0.8 the first thump falls from 112
  // towards 40 Hz, and the quieter second one follows 0.16 s later.
  Buffer b = silence(0.7);
  mixInto(b, thump(0.6, 140 * pitch, 50 * pitch, 0.12), 0, 1.0);
  mixInto(b, noiseBurst(0.4, 0.08, Biquad::Type::LowPass, 900, 0.8, seed), 0, 0.6);
  mixInto(b, thump(0.4, 110 * pitch, 45 * pitch, 0.08), 0.16, 0.5);
  return mono(b);
}

Sound punches() {
  Buffer b = silence(1.1);
  // The gaps are uneven, 0.28, 0.22 and 0.28 s, so the blows do not sound mechanical. Each blow
  // also changes its pitch, noise band and seed.
  const double at[] = {0.0, 0.28, 0.5, 0.78};
  for (int k = 0; k < 4; ++k) {
    mixInto(b, thump(0.25, 160 + 20 * k, 60, 0.05), at[k], 1.0);
    mixInto(b, noiseBurst(0.08, 0.015, Biquad::Type::BandPass, 1800 - 150 * k, 1.2, 31 + k), at[k],
            0.9);
  }
  return mono(b);
}

// Start and length are in seconds, and midi is a MIDI note number.
struct Note {
  double at, len, midi;
};

// Each note gets its own buffer and oscillators before mixing, so notes may overlap or form
// chords. The bright factor scales only the square wave, leaving the softer triangle as it is.
Buffer chip(const std::vector<Note>& notes, double total, double bright) {
  Buffer b = silence(total);
  for (const Note& n : notes) {
    // The extra 0.3 s gives the envelope room to fade after the note's length has passed.
    Buffer v = silence(n.len + 0.3);
    Square sq;
    double f = midiToHz(n.midi), phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double env = adsr(t, n.len, 0.01, 0.08, 0.6, 0.25);
      phase += f / kRate;
      v[i] = static_cast<float>((sq.next(f, 0.25) * 0.35 * bright + triangle(phase) * 0.65) * env);
    }
    mixInto(b, v, n.at, 0.6);
  }
  return b;
}

Sound winJingle() {
  // The last three entries share the start time 0.83 and form the closing chord, which the thump
  // below accents.
  std::vector<Note> n = {{0.0, 0.12, 72}, {0.13, 0.12, 76}, {0.26, 0.12, 79}, {0.39, 0.25, 84},
                         {0.7, 0.12, 81}, {0.83, 0.7, 84},  {0.83, 0.7, 76},  {0.83, 0.7, 79}};
  Buffer b = chip(n, 1.9, 1.0);
  mixInto(b, thump(0.3, 120, 50, 0.1), 0.83, 0.5);
  return mono(b);
}

Sound failJingle() {
  // Sad trombone: four falling notes with a wobble on the last.
  Buffer b = silence(2.3);
  const double at[] = {0.0, 0.35, 0.7, 1.05};
  const double midi[] = {58, 57, 56, 55};
  const double len[] = {0.3, 0.3, 0.3, 0.95};
  for (int k = 0; k < 4; ++k) {
    Saw saw;
    Biquad lp;
    lp.set(Biquad::Type::LowPass, 1100, 1.2);
    Buffer v = silence(len[k] + 0.25);
    for (std::size_t i = 0; i < v.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The wobble of 3 percent at 6 Hz fades in over the first third of a second, so the last
      // note starts steady.
      double wob = k == 3 ? 0.03 * std::sin(2 * M_PI * 6 * t) * std::min(1.0, t * 3) : 0.0;
      // The last note also sags by 3 percent of its pitch per second.
      double f = midiToHz(midi[k]) * (1 + wob - (k == 3 ? 0.03 * t : 0));
      v[i] = static_cast<float>(lp.process(saw.next(f)) * adsr(t, len[k], 0.03, 0.05, 0.8, 0.2));
    }
    mixInto(b, v, at[k], 0.7);
  }
  return mono(b);
}

// Helicopter rotor: chopping low noise. The buffer holds a whole number of
// blade passes and its filters run around the loop twice, so the end flows
// into the start without a click.
Sound rotorLoop(double seconds, double chopHz, double whine, std::uint64_t seed) {
  // Rounding to whole blade passes may change the length slightly from the one asked for. For 2 s
  // at 11 Hz it is exactly 22 passes.
  int chops = static_cast<int>(std::round(seconds * chopHz));
  std::size_t n = samples(chops / chopHz);
  std::vector<double> raw(n);
  Noise noise(seed);
  for (double& v : raw) v = noise.next();
  Biquad lp, bp;
  lp.set(Biquad::Type::LowPass, 700, 0.9);
  bp.set(Biquad::Type::BandPass, 180, 1.5);
  Buffer out(n);
  // The first pass produces no output. It leaves both filters in the state they have at the end of
  // the loop, so the second pass starts from there over the same noise.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      double y = lp.process(raw[i]);
      double z = bp.process(raw[i]);
      if (pass == 1) out[i] = static_cast<float>(y * 0.8 + z * 1.5);
    }
  }
  double period = static_cast<double>(n) / chops;  // samples per blade pass
  double whinePhase = 0;
  // The whine is moved to the nearest pitch near 900 Hz that completes whole cycles within the
  // buffer. Otherwise its phase would jump at the loop point.
  double whineHz = std::round(900 * n / static_cast<double>(kRate)) * kRate / n;  // whole cycles
  for (std::size_t i = 0; i < n; ++i) {
    double ph = std::fmod(i / period, 1.0);
    // Each pass starts at full level and decays to about a quarter. The loop point falls on the
    // start of a pass, so the jump back to full level there is the same as at any other blade.
    double chop = 0.25 + 0.75 * std::exp(-ph * 6);
    // The phase comes straight from the sample index, so rounding errors do not build up towards
    // the loop point.
    whinePhase = whineHz * static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(out[i] * chop + whine * sine(whinePhase) * 0.05);
  }
  return mono(out);
}

}  // namespace

// Assigning by key replaces an entry already stored under the same name. Functions that need
// arguments are wrapped in lambdas that fix their values.
void registerEffectSounds(std::map<std::string, SoundFn>& out) {
  out["click.mp3"] = click;
  out["clickbrick.mp3"] = brickTap;
  out["shot.mp3"] = gunshot;
  out["tankshot.mp3"] = cannon;
  out["baoza.mp3"] = explosion;
  out["pengwu.mp3"] = foamSpray;
  out["cudian.mp3"] = electricShock;
  out["opendoor.mp3"] = doorOpen;
  out["jumpdoor.mp3"] = jumpDoor;
  out["direntuodi.mp3"] = [] { return bodyFall(0.8, 29); };
  out["beat.mp3"] = punches;
  out["level_win.mp3"] = winJingle;
  out["level_fail.mp3"] = failJingle;
  // A whine of 0 silences the tone completely, leaving only the chopped noise.
  out["heli.mp3"] = [] { return rotorLoop(2.0, 11.0, 0.0, 41); };
  out["heli_feixin.mp3"] = [] { return rotorLoop(2.0, 13.0, 1.0, 43); };
}

}  // namespace assetgen
