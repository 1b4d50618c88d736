/*
 * Generates and shapes float samples. Oscillators and filters keep their own phase or history
 * between calls, so each voice needs a separate instance and must be fed samples in order. Voices
 * are multiplied by an envelope into a short buffer, which mixInto then adds to a longer one.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

Buffer silence(double seconds) { return Buffer(samples(seconds), 0.0f); }

double sine(double phase) { return std::sin(2 * M_PI * phase); }

double triangle(double phase) {
  double p = phase - std::floor(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

namespace {
// Correction that smooths a jump within one sample either side of it. At t = 0 it returns -1, so
// the saw starts at -1 + 1 = 0, the middle of its step.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

double Saw::next(double freq) {
  double dt = freq / kRate;
  double v = 2 * phase - 1 - polyBlep(phase, dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

double Square::next(double freq, double width) {
  double dt = freq / kRate;
  double v = phase < width ? 1.0 : -1.0;
  v += polyBlep(phase, dt);
  // Shifts the phase so the falling edge at width lands on zero, where polyBlep expects a jump.
  double shifted = phase + (1 - width);
  shifted -= std::floor(shifted);
  v -= polyBlep(shifted, dt);
  phase += dt;
  phase -= std::floor(phase);
  return v;
}

// Xorshift generator; a zero state would stay zero, so the constructor sets the low bit. The top
// 53 bits are scaled to at least -1 and below 1.
double Noise::next() {
  m_state ^= m_state << 13;
  m_state ^= m_state >> 7;
  m_state ^= m_state << 17;
  return static_cast<double>(m_state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// Recomputes the coefficients but keeps the sample history, so a running filter can be retuned.
// Frequencies are held between 10 and 19845 Hz, and only Peak uses gainDb.
void Biquad::set(Type type, double freq, double q, double gainDb) {
  freq = std::clamp(freq, 10.0, kRate * 0.45);
  double w0 = 2 * M_PI * freq / kRate;
  double cw = std::cos(w0), sw = std::sin(w0);
  double alpha = sw / (2 * q);
  double b0, b1, b2, a0, a1, a2;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::BandPass:
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Peak:
    default: {
      double a = std::pow(10.0, gainDb / 40);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0, m_a1 = a1 / a0, m_a2 = a2 / a0;
}

double Biquad::process(double x) {
  double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
  m_x2 = m_x1;
  m_x1 = x;
  m_y2 = m_y1;
  m_y1 = y;
  return y;
}

double adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  double v;
  if (t < attack)
    v = t / attack;
  else if (t < attack + decay)
    v = 1 - (1 - sustain) * (t - attack) / decay;
  else
    v = sustain;
  // Release scales whatever level the earlier stages give, so a note may end mid-decay. With
  // length 0.125, attack 0.005, decay 0.4, sustain 0.35 and release 0.5, t = 0.375 gives 0.399 *
  // 0.5 = 0.2.
  if (t > length) v *= std::max(0.0, 1 - (t - length) / release);
  return v;
}

double decayEnv(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

void mixInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap) {
  // An empty target would make the modulo below divide by zero.
  if (dst.empty()) return;
  std::size_t start = samples(at);
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = start + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += static_cast<float>(src[i] * gain);
  }
}

void normalise(Sound& s, double peak) {
  // One peak over both channels gives one gain, which keeps the stereo balance; silence is left
  // alone.
  float m = 0;
  for (float v : s.left) m = std::max(m, std::fabs(v));
  for (float v : s.right) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  float k = static_cast<float>(peak / m);
  for (float& v : s.left) v *= k;
  for (float& v : s.right) v *= k;
}

void removeDc(Buffer& b) {
  Biquad hp;
  hp.set(Biquad::Type::HighPass, 20, 0.707);
  // The first pass discards its output: it only leaves the filter as it would be after a previous
  // round of the loop.
  for (float v : b) hp.process(v);
  for (float& v : b) v = static_cast<float>(hp.process(v));
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace assetgen::synth
