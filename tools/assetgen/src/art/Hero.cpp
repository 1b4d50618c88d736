// The hero: walking, armed, carrying flowers, knocked down, firing, drinking.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

constexpr double kHeroHeight = 126;

double ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void walking(Canvas& c, const Frame& f) {
  drawFigure(c, c.w() * 0.47, c.h() - 10, kHeroHeight, 1, spyLook(), walkPose(f.loop()));
}

void armedWalk(Canvas& c, const Frame& f) {
  Pose p = walkPose(f.loop());
  p.armF = M_PI / 2 - 0.05;
  p.elbowF = 0.05;
  p.mouth = Pose::Mouth::Flat;
  FigureStyle s;
  s.held = Held::Pistol;
  drawFigure(c, c.w() * 0.37, c.h() - 10, kHeroHeight, 1, spyLook(), p, s);
}

void flowerWalk(Canvas& c, const Frame& f) {
  Pose p = walkPose(f.loop());
  p.armF = 1.05;
  p.elbowF = 0.75;
  p.mouth = Pose::Mouth::Grin;
  FigureStyle s;
  s.held = Held::Flowers;
  drawFigure(c, c.w() * 0.42, c.h() - 10, kHeroHeight, 1, spyLook(), p, s);
  // A small heart floats up over him.
  double t = f.loop();
  double hx = c.w() * 0.25, hy = c.h() * (0.25 - 0.15 * t);
  double s2 = 5 + 2 * std::sin(2 * M_PI * t);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, hx, hy + s2);
  cairo_curve_to(cr, hx - 2 * s2, hy - s2 * 0.2, hx - s2, hy - 1.6 * s2, hx, hy - 0.6 * s2);
  cairo_curve_to(cr, hx + s2, hy - 1.6 * s2, hx + 2 * s2, hy - s2 * 0.2, hx, hy + s2);
  c.fillInk(pal::red.alpha(1 - 0.4 * t), c.outline() * 0.6);
}

void falling(Canvas& c) {
  // In the air: arms thrown up, knees drawn in, mouth open.
  Pose p = standPose();
  p.armF = 2.6;
  p.elbowF = 0.4;
  p.armB = -2.5;
  p.elbowB = 0.4;
  p.thighF = 0.5;
  p.kneeF = 0.9;
  p.thighB = -0.15;
  p.kneeB = 0.7;
  p.mouth = Pose::Mouth::Open;
  p.eyes = Pose::Eyes::Wide;
  drawFigure(c, c.w() * 0.47, c.h() - 10, kHeroHeight * 0.94, 1, spyLook(), p);
}

void knockedDown(Canvas& c) {
  Pose p = standPose();
  p.armF = 2.4;
  p.elbowF = 0.3;
  p.armB = 2.0;
  p.elbowB = 0.5;
  p.thighF = 0.35;
  p.kneeF = 0.6;
  p.eyes = Pose::Eyes::Crossed;
  p.mouth = Pose::Mouth::Open;
  FigureStyle s;
  s.autoGround = false;
  Look l = spyLook();
  l.sunglasses = false;
  drawFigure(c, 16, c.h() - 24, kHeroHeight, -1, l, p, s, M_PI / 2);
  // Knocked-off sunglasses and dizzy stars.
  c.roundRect(c.w() * 0.62, c.h() - 20, 16, 6, 2);
  c.fillInk(pal::ink);
  drawDizzyStars(c, c.w() * 0.84, c.h() - 62, 18, 0.1);
}

void firing(Canvas& c, const Frame& f) {
  // The shot plays once over the hidden hero and then stays on its last
  // frame; that frame is left empty so no second hero lingers where he fired.
  if (f.n == f.last) return;
  int i = f.index();
  Pose p = aimPose();
  double raise = ease(i / 3.0);
  p.armF = 0.3 + (M_PI / 2 - 0.3) * raise;
  double recoil = (i >= 4 && i <= 9) ? std::exp(-(i - 4) * 0.6) : 0.0;
  p.armF -= recoil * 0.35;
  p.armF = std::max(p.armF, 0.2);
  if (i >= 5) p.eyes = Pose::Eyes::Open;
  p.lean = -0.05 * recoil;
  FigureStyle s;
  s.held = Held::Pistol;
  s.flash = (i == 4 || i == 5) ? 1.0 - 0.35 * (i - 4) : 0.0;
  drawFigure(c, c.w() / 2, c.h() - 4, 118, 1, spyLook(), p, s);
  if (i >= 7) {
    // Curl of smoke from the muzzle.
    double t = (i - 7) / 12.0;
    c.circle(c.w() * 0.86 + 6 * t, c.h() * 0.3 - 22 * t, 4 + 6 * t);
    c.fill(pal::grey.alpha(0.55 * (1 - t)));
  }
}

void drinking(Canvas& c, const Frame& f) {
  // The game leaves a finished animation showing its last frame; this one
  // plays over the hidden hero, so it ends empty rather than as a second him.
  if (f.n == f.last) return;
  double t = f.progress();
  double up = ease(t / 0.3) * (1 - ease((t - 0.78) / 0.22));
  Pose p = standPose();
  p.armF = 0.2 + 2.35 * up;
  p.elbowF = 0.2 + 1.55 * up;
  p.headTilt = 0.5 * up;
  p.lean = -0.12 * up;
  p.mouth = up > 0.6 ? Pose::Mouth::Open : Pose::Mouth::Smile;
  FigureStyle s;
  s.held = Held::Bottle;
  drawFigure(c, 70, c.h() - 8, kHeroHeight, 1, spyLook(), p, s);
  if (up > 0.8) {
    // Gulps.
    double g = std::fmod(t * 7, 1.0);
    c.circle(46 + 6 * g, 18 - 10 * g, 3 + 2 * g);
    c.fill(pal::blueLight.alpha(0.7 * (1 - g)));
  }
}

void relief(Canvas& c, const Frame& f) {
  if (f.n == f.last) return;  // ends empty, as the drinking does
  double t = f.progress();
  Pose p = standPose();
  p.armF = 0.35;
  p.elbowF = 0.9;
  p.armB = 0.25;
  p.elbowB = 1.0;
  p.eyes = Pose::Eyes::Closed;
  p.mouth = Pose::Mouth::Smile;
  p.lean = -0.02 - 0.05 * std::min(1.0, t / 0.08);
  p.headTilt = 0.3 * std::min(1.0, t / 0.08);
  double footX = 88, ground = 160;
  double stream =
      std::clamp((t - 0.05) / 0.1, 0.0, 1.0) * (1 - std::clamp((t - 0.8) / 0.12, 0.0, 1.0));
  double steam = std::clamp((t - 0.15) / 0.4, 0.0, 1.0);
  // Steam rising from the doused fire, drawn behind the hero.
  for (int k = 0; k < 5; ++k) {
    double phase = std::fmod(t * 2.2 + k * 0.21, 1.0);
    double sx = 178 + k * 14 + 10 * std::sin(6 * phase + k);
    double sy = ground - 10 - 120 * phase;
    double r = 10 + 22 * phase;
    c.circle(sx, sy, r);
    c.fill(pal::white.alpha(0.6 * steam * (1 - phase)));
  }
  drawFigure(c, footX, ground, kHeroHeight, 1, spyLook(), p);
  if (stream > 0) {
    double sx = footX + 12, sy = ground - kHeroHeight * 0.43;
    double ex = 182 + 6 * std::sin(t * 20), ey = ground - 6;
    double len = stream;
    cairo_t* cr = c.cr();
    cairo_move_to(cr, sx, sy);
    double mx = sx + (ex - sx) * 0.45, my = sy - 30;
    cairo_curve_to(cr, mx, my, ex - 10, sy - 10, sx + (ex - sx) * len, sy + (ey - sy) * len * len);
    c.stroke(pal::yellow.shade(0.9), 3.2);
    for (int d = 0; d < 5; ++d) {
      double dx = ex - 12 + d * 6 + 3 * std::sin(t * 30 + d);
      double dy = ey - 6 - 8 * std::fabs(std::sin(t * 25 + d * 1.3));
      c.circle(dx, dy, 2);
      c.fill(pal::yellow.alpha(0.8 * stream));
    }
  }
}

}  // namespace

void registerHero(ArtRegistry& reg) {
  reg.add("spy_walk", walking, 1, 10);
  reg.add("spy_kaiqiang", armedWalk, 1, 10);
  reg.add("level16/nahuapao", flowerWalk, 1, 12);
  reg.add("level_start/nahuapao", flowerWalk, 1, 12);
  reg.add("MeDaoDi", [](Canvas& c, const Frame&) { knockedDown(c); });
  reg.add("spy_fall", [](Canvas& c, const Frame&) { falling(c); });
  reg.add("level17/spy17_kaiqiang", firing, 1, 20);
  reg.add("level14/hesui", drinking, 1, 30);
  reg.add("level14/laniao", relief, 1, 42);
}

}  // namespace assetgen
