// The girl and the armed woman.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Poses shared figures for the girl and the woman and adds small effects around them. Each drawing
// adjusts a stock pose, hands it to drawFigure, then paints hearts or smoke on top. The firing
// animation derives everything from its frame index and so keeps no state. The registration
// function ties these drawings to their picture names.
void heart(const Canvas& c, double x, double y, double s, const Color& col) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x, y + s);
  cairo_curve_to(cr, x - 2 * s, y - s * 0.2, x - s, y - 1.6 * s, x, y - 0.6 * s);
  cairo_curve_to(cr, x + s, y - 1.6 * s, x + 2 * s, y - s * 0.2, x, y + s);
  c.fillInk(col, c.outline() * 0.6);
}

void girl(Canvas& c) {
  Pose p = standPose();
  p.armF = 0.5;
  p.elbowF = 1.3;
  p.armB = 0.45;
  p.elbowB = 1.3;
  p.mouth = Pose::Mouth::Open;
  p.eyes = Pose::Eyes::Wide;
  drawFigure(c, c.w() * 0.5, c.h() - 2, 126, -1, girlLook(), p);
}

void womanFiring(Canvas& c, const Frame& f) {
  int i = f.index();
  // The kick is strongest at index 4, when the shot goes off, and fades to about 0.05 by index 10.
  double recoil = (i >= 4 && i <= 10) ? std::exp(-(i - 4) * 0.5) : 0.0;
  Pose p = aimPose();
  double raise = std::min(1.0, i / 4.0);
  // The arm angle climbs from 1.1 to about 1.52 by index 4, less the recoil. After index 10 it
  // falls by 0.04 a frame and ends at 1.12, close to where it began.
  p.armF = 1.1 + (M_PI / 2 - 1.15) * raise - recoil * 0.4 - (i > 10 ? 0.04 * (i - 10) : 0.0);
  p.armB = 1.4;
  p.elbowB = 0.2;
  p.eyes = Pose::Eyes::Angry;
  p.mouth = Pose::Mouth::Frown;
  FigureStyle s;
  s.held = Held::Pistol;
  s.flash = (i == 4 || i == 5) ? 1.0 - 0.3 * (i - 4) : 0.0;
  drawFigure(c, 118, c.h() - 2, 126, -1, womanLook(), p, s);
  if (i >= 6) {
    // At index 20 t reaches 1 and the smoke is fully transparent, so it vanishes without a jump.
    double t = (i - 6) / 14.0;
    c.circle(28 - 4 * t, 64 - 24 * t, 4 + 6 * t);
    c.fill(pal::grey.alpha(0.5 * (1 - t)));
  }
}

void womanWithFlowers(Canvas& c) {
  Pose p = standPose();
  p.armF = 1.1;
  p.elbowF = 0.9;
  p.mouth = Pose::Mouth::Grin;
  p.eyes = Pose::Eyes::Closed;
  FigureStyle s;
  s.held = Held::Flowers;
  // The anchor and size match womanFiring, so she stands in the same place in both pictures.
  drawFigure(c, 118, c.h() - 2, 126, -1, womanLook(), p, s);
  heart(c, 60, 30, 8, pal::red);
  heart(c, 40, 52, 5, pal::pink);
  heart(c, 150, 24, 6, pal::red);
}

}  // namespace

void registerWomen(ArtRegistry& reg) {
  reg.add("level20/girl", [](Canvas& c, const Frame&) { girl(c); });
  reg.add("level_start/girl", [](Canvas& c, const Frame&) { girl(c); });
  reg.add("level16/nvkaiqiang", womanFiring, 1, 21);
  reg.add("level16/nvnahua", [](Canvas& c, const Frame&) { womanWithFlowers(c); });
}

}  // namespace assetgen
