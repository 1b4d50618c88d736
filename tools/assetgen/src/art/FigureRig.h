#pragma once

#include <cmath>

#include "art/Canvas.h"
#include "art/Figure.h"

// The figure's skeleton space, shared by the body and head drawing: u points
// the way the figure faces, v up, both in units of the figure's height.
namespace assetgen::rig {

struct V2 {
  double u = 0, v = 0;  // u forward, v up, in units of the figure height
};
inline V2 operator+(V2 a, V2 b) { return {a.u + b.u, a.v + b.v}; }
inline V2 operator*(V2 a, double s) { return {a.u * s, a.v * s}; }
inline V2 dirDown(double angle) { return {std::sin(angle), -std::cos(angle)}; }

inline constexpr double kThigh = 0.235;
inline constexpr double kShin = 0.225;
inline constexpr double kUpperArm = 0.16;
inline constexpr double kForearm = 0.15;
inline constexpr double kTorso = 0.28;

class Rig {
 public:
  Rig(const Canvas& c, double height, int facing) : m_c(c), m_h(height), m_f(facing) {}
  Pt p(V2 a) const { return {m_f * a.u * m_h, -a.v * m_h}; }
  double s(double units) const { return units * m_h; }
  int facing() const { return m_f; }
  const Canvas& canvas() const { return m_c; }

 private:
  const Canvas& m_c;
  double m_h;
  int m_f;
};

// Adds an arc of a circle around `centre` (figure units) to the current path.
void arcPath(const Rig& r, V2 centre, double radius, double a0, double a1, int steps = 24);

// Head, face, hair and hat, centred on hc with radius rad.
void drawHead(const Rig& r, const Look& look, const Pose& pose, V2 hc, double rad);

}  // namespace assetgen::rig
