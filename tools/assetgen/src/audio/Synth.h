#pragma once

#include <cstdint>
#include <vector>

// Sound building blocks: oscillators, filters, envelopes and mixing into
// float buffers at 44.1 kHz.
namespace assetgen::synth {

inline constexpr int kRate = 44100;

struct Sound {
  std::vector<float> left;
  std::vector<float> right;  // empty for mono
  bool stereo() const { return !right.empty(); }
  double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

using Buffer = std::vector<float>;

Buffer silence(double seconds);
inline std::size_t samples(double seconds) {
  return static_cast<std::size_t>(seconds * kRate + 0.5);
}

// Band-limited oscillators driven by a phase in cycles.
double sine(double phase);
double triangle(double phase);
class Saw {
 public:
  double next(double freq);  // polyBLEP saw, -1..1
  double phase = 0;
};
class Square {
 public:
  double next(double freq, double width = 0.5);
  double phase = 0;
};

// Deterministic white noise.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : m_state(seed | 1) {}
  double next();

 private:
  std::uint64_t m_state;
};

// RBJ biquad.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  void set(Type type, double freq, double q, double gainDb = 0);
  double process(double x);
  void reset() { m_x1 = m_x2 = m_y1 = m_y2 = 0; }

 private:
  double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
  double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Envelopes (t in seconds).
double adsr(double t, double length, double attack, double decay, double sustain, double release);
double decayEnv(double t, double attack, double tau);

// Adds `src` into `dst` starting at `at` seconds, scaled by gain. With wrap,
// whatever runs past the end continues at the start (seamless loops).
void mixInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap = false);

// Scales the buffer(s) so the largest sample is `peak` (0.708 = -3 dBFS).
void normalise(Sound& s, double peak);
// High-pass at 20 Hz against DC offset. The filter runs round the buffer
// twice so that a looping sound stays seamless.
void removeDc(Buffer& b);

double midiToHz(double note);

}  // namespace assetgen::synth
