// Helicopters, the tank, the enemy vehicle and the wire cart.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Draws the vehicles as layered cairo shapes, each layer painted over the ones before it, so the
// order of drawing decides what hides what. The helicopter and the truck body use local
// coordinates that the caller moves into place, while the tank and the cart work directly in
// canvas coordinates. A frame or state number selects the variant: rotor phase, recoil, damage.
// registerVehicles at the end binds each picture name to a small callback that supplies position,
// scale and state. Nothing is kept between calls.
const Color kHeliBody = hex(0xf2b632);
const Color kHeliDark = hex(0xc98a1a);
const Color kGlass = hex(0x9fd8f2);
const Color kTank = hex(0x6f7d3c);

// Helicopter facing right. Design units: body centre at (0, 0), about 150
// wide from tail to nose and 76 from rotor to skids.
void helicopter(const Canvas& c, double cx, double cy, double s, int rotorFrame, bool pilot,
                double rotorHalfSpan) {
  // P scales points about the body centre, but plain numbers passed to circle, ellipse and rect
  // must be multiplied by s by hand. The outline width o is not scaled, so ink lines keep their
  // weight at scale 1.5.
  cairo_t* cr = c.cr();
  double o = c.outline();
  Saved keep(c);
  cairo_translate(cr, cx, cy);
  auto P = [s](double x, double y) { return Pt{x * s, y * s}; };
  // Skids.
  c.inkLine({P(-30, 36), P(34, 36)}, 4 * s, pal::metalDark);
  c.inkLine({P(-18, 22), P(-22, 36)}, 3 * s, pal::metalDark);
  c.inkLine({P(20, 22), P(24, 36)}, 3 * s, pal::metalDark);
  c.inkLine({P(34, 36), P(40, 31)}, 4 * s, pal::metalDark);
  // Tail boom and fin.
  c.poly({P(-30, -8), P(-86, -10), P(-86, -2), P(-30, 10)});
  c.fillInk(kHeliBody);
  c.poly({P(-80, -10), P(-94, -30), P(-86, -30), P(-74, -10)});
  c.fillInk(kHeliDark);
  // Tail rotor.
  double ta = rotorFrame == 1 ? 0.3 : 1.6;
  Pt tr = P(-84, -16);
  for (int k = 0; k < 2; ++k) {
    double a = ta + k * M_PI / 2;
    c.inkLine({{tr.x - std::cos(a) * 11 * s, tr.y - std::sin(a) * 11 * s},
               {tr.x + std::cos(a) * 11 * s, tr.y + std::sin(a) * 11 * s}},
              2.2 * s, pal::greyDark);
  }
  c.circle(tr.x, tr.y, 2.5 * s);
  c.fillInk(pal::metal, o * 0.6);
  // Cabin.
  c.ellipse(0, 0, 44 * s, 27 * s);
  c.fillInk(kHeliBody);
  c.ellipse(-6 * s, 10 * s, 30 * s, 9 * s);
  c.fill(kHeliDark.alpha(0.55));
  // Window bubble with the pilot.
  {
    Saved clip(c);
    cairo_move_to(cr, 4 * s, -24 * s);
    cairo_curve_to(cr, 34 * s, -24 * s, 46 * s, -4 * s, 42 * s, 4 * s);
    cairo_line_to(cr, 4 * s, 4 * s);
    cairo_close_path(cr);
    // The preserve variant keeps the path after clipping, so the glass fill on the next line still
    // has a shape to paint.
    cairo_clip_preserve(cr);
    c.fill(kGlass);
    if (pilot) {
      Pose p = standPose();
      p.mouth = Pose::Mouth::Grin;
      // The figure is anchored at y 48, far below the window's lower edge at y 4. The clip hides
      // everything under that edge, leaving only the upper part of the pilot in view.
      drawFigure(c, 22 * s, 48 * s, 68 * s, 1, spyLook(), p);
    }
    c.poly({P(12, -22), P(20, -22), P(10, 2), P(2, 2)});
    c.fill(pal::white.alpha(0.35));
  }
  // The window is traced again because the pilot and the shine have been drawn since. Stroking
  // after the clip has ended keeps the outer half of the outline from being cut off.
  cairo_move_to(cr, 4 * s, -24 * s);
  cairo_curve_to(cr, 34 * s, -24 * s, 46 * s, -4 * s, 42 * s, 4 * s);
  cairo_line_to(cr, 4 * s, 4 * s);
  cairo_close_path(cr);
  c.stroke(pal::ink, o);
  c.circle(-20 * s, -2 * s, 7 * s);
  c.fillInk(kGlass, o * 0.8);
  c.plainLine({P(-40, 14), P(30, 14)}, 2 * s, pal::red);
  // Mast and main rotor.
  c.rect(-4 * s, -34 * s, 8 * s, 10 * s);
  c.fillInk(pal::metalDark);
  Pt hub = P(0, -36);
  // Frame 1 shows the rotor as one thin solid blade. Other frames show a pale blurred disc with a
  // short solid centre: a half span of 68 gives a disc of 64.6 and a centre of 20.4.
  if (rotorFrame == 1) {
    c.ellipse(hub.x, hub.y, rotorHalfSpan * s, 3.2 * s);
    c.fillInk(pal::greyDark);
  } else {
    c.ellipse(hub.x, hub.y, rotorHalfSpan * s * 0.95, 6 * s);
    c.fill(pal::grey.alpha(0.35));
    c.ellipse(hub.x, hub.y, rotorHalfSpan * s * 0.3, 3.5 * s);
    c.fillInk(pal::greyDark);
  }
  c.ellipse(hub.x, hub.y, 6 * s, 4 * s);
  c.fillInk(pal::metal, o * 0.7);
}

void tank(Canvas& c, int mode) {
  // mode 1 idle, 2 firing, 3 recoil with smoke, 4 switched off.
  double o = c.outline();
  bool off = mode == 4;
  Color body = off ? kTank.mix(pal::grey, 0.6) : kTank;
  Color dark = body.shade(0.7);
  cairo_t* cr = c.cr();
  double cx = 185, base = 192;  // tracks end where the tank meets the wall below it
  // Barrel first so the turret covers its root.
  double recoil = mode == 2 ? 12 : (mode == 3 ? 6 : 0);
  double droop = off ? 0.45 : 0.0;
  {
    Saved keep(c);
    cairo_translate(cr, cx - 30, base - 88);
    // With y growing downwards, a negative angle lowers the left end. At 0.45 radians the tip
    // drops by about 57 units.
    cairo_rotate(cr, -droop);
    c.rect(-120 + recoil, -7, 118, 14);
    c.fillInk(dark);
    c.rect(-132 + recoil, -10, 16, 20);
    c.fillInk(body);
    if (mode == 2) drawMuzzleFlash(c, -150 + recoil, 0, 34, 0.1);
  }
  if (mode == 3) {
    // The puffs drift up and to the left, growing from radius 14 to 26 while their opacity falls
    // from 0.6 to 0.3. They lie outside the barrel's saved transform, so they use canvas
    // coordinates.
    for (int k = 0; k < 3; ++k) {
      c.circle(cx - 170 - k * 12, base - 92 - k * 10, 14 + k * 6);
      c.fill(pal::grey.alpha(0.6 - k * 0.15));
    }
  }
  // Turret.
  cairo_move_to(cr, cx - 58, base - 66);
  cairo_curve_to(cr, cx - 58, base - 118, cx + 52, base - 118, cx + 56, base - 66);
  cairo_close_path(cr);
  c.fillInk(body);
  c.rect(cx - 6, base - 124, 28, 12);
  c.fillInk(dark);
  if (off) {
    // Open hatch and a white flag of surrender.
    c.inkLine({{cx + 20, base - 124}, {cx + 20, base - 168}}, 3, pal::woodDark);
    c.poly({{cx + 21, base - 168}, {cx + 52, base - 160}, {cx + 21, base - 150}});
    c.fillInk(pal::white);
  }
  c.circle(cx + 24, base - 90, 7);
  c.fillInk(off ? pal::greyDark : pal::red, o * 0.7);
  // Hull.
  c.poly(
      {{cx - 110, base - 66}, {cx + 104, base - 66}, {cx + 124, base - 34}, {cx - 124, base - 34}});
  c.fillInk(body);
  c.plainLine({{cx - 96, base - 56}, {cx + 96, base - 56}}, 3, body.shade(1.25));
  c.rect(cx - 40, base - 60, 18, 8);
  c.fillInk(pal::yellow, o * 0.5);
  // Tracks.
  c.roundRect(cx - 128, base - 38, 256, 40, 20);
  c.fillInk(pal::ink.shade(1.5));
  for (int i = 0; i < 7; ++i) {
    // Seven wheels at a spacing of 33.3 run from cx - 100 to cx + 99.8, which keeps the row
    // centred.
    double wx = cx - 100 + i * 33.3;
    c.circle(wx, base - 18, 13);
    c.fillInk(pal::metal);
    c.circle(wx, base - 18, 4);
    c.fill(pal::metalDark);
  }
  if (off) {
    for (int k = 0; k < 3; ++k) {
      c.circle(cx + 70 + k * 8, base - 110 - k * 16, 8 + k * 4);
      c.fill(pal::grey.alpha(0.45 - k * 0.1));
    }
  }
}

void carBody(const Canvas& c, double ox, double oy, const Color& paint, bool wrecked) {
  cairo_t* cr = c.cr();
  double o = c.outline();
  Saved keep(c);
  cairo_translate(cr, ox, oy);
  // Boxy armoured truck facing left, with a flat roof a gunman can stand on.
  cairo_move_to(cr, 12, 100);
  cairo_line_to(cr, 6, 60);
  cairo_line_to(cr, 16, 16);
  cairo_line_to(cr, 26, 6);
  cairo_line_to(cr, 244, 6);
  cairo_line_to(cr, 248, 100);
  cairo_close_path(cr);
  // Filling uses up the current path, so a copy is taken first for the wheel well clip. The copy
  // is in local coordinates and fits only while the same translation is in force. It belongs to
  // this function and must be destroyed after use.
  cairo_path_t* hull = cairo_copy_path(cr);
  c.fillInk(paint);
  c.rect(20, 6, 222, 8);
  c.fillInk(paint.shade(0.8), o * 0.8);
  // Wheel wells (the wheels themselves are separate targets).
  {
    Saved clip(c);
    cairo_append_path(cr, hull);
    cairo_clip(cr);
    for (double wx : {56.0, 215.0}) {
      // The circles reach down to y 133, but the hull ends at y 100. The clip cuts them there,
      // leaving arches open at the bottom.
      c.circle(wx, 104, 29);
      c.fillInk(pal::ink.shade(1.2), o);
    }
  }
  cairo_path_destroy(hull);
  // Windscreen, slit windows and armour plates.
  c.poly({{20, 22}, {70, 22}, {70, 52}, {12, 52}});
  c.fillInk(wrecked ? pal::ink.shade(1.3) : kGlass);
  for (double wx : {100.0, 150.0, 200.0}) {
    c.roundRect(wx, 26, 30, 10, 3);
    c.fillInk(pal::ink.shade(1.4), o * 0.7);
  }
  c.plainLine({{84, 16}, {84, 96}}, 3, paint.shade(0.75));
  c.plainLine({{18, 66}, {240, 66}}, 3, paint.shade(1.3));
  for (double rx = 96; rx < 236; rx += 18) {
    c.circle(rx, 80, 2.5);
    c.fill(paint.shade(0.6));
  }
  c.rect(0, 70, 14, 18);
  c.fillInk(pal::yellow, o * 0.7);
  // A star on the door.
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between radius 11 and 4.5 to make five tips.
    // Starting at minus 90 degrees puts the first tip straight up, at (46, 69).
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2 == 0) ? 11 : 4.5;
    double px = 46 + std::cos(a) * rr, py = 80 + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  c.fillInk(wrecked ? pal::greyDark : pal::cream, o * 0.6);
}

void enemyCar(Canvas& c, int state) {
  Color paint = hex(0x7a6f4e);
  if (state == 3) {
    // Burnt-out wreck sunk onto the ground, flames and smoke above it.
    double oy = 194 - 112;
    Saved keep(c);
    // The origin moves to the middle of the truck so that the tilt turns about that point. The
    // body is then drawn at (-126, -60) to compensate, and the flames and smoke below share the
    // tilt.
    cairo_translate(c.cr(), 135, oy + 60);
    cairo_rotate(c.cr(), 0.06);
    carBody(c, -126, -60, paint.mix(pal::ink, 0.65), true);
    for (int k = 0; k < 5; ++k) {
      double fx = -80 + k * 40, fy = -64;
      // The remainder varies the flame heights without random numbers: for k from 0 to 4 they are
      // 34, 44, 54, 34 and 44.
      double fh = 34 + 10 * ((k * 7) % 3);
      c.poly({{fx - 14, fy + 6},
              {fx - 4, fy - fh},
              {fx + 4, fy - fh * 0.5},
              {fx + 10, fy - fh * 0.9},
              {fx + 16, fy + 6}});
      c.fillInk(pal::orange);
      c.poly({{fx - 6, fy + 4}, {fx, fy - fh * 0.55}, {fx + 8, fy + 4}});
      c.fill(pal::yellow);
    }
    for (int k = 0; k < 4; ++k) {
      c.circle(-60 + k * 45, -110 - (k % 2) * 12, 20 + 4 * k);
      c.fill(pal::greyDark.alpha(0.55));
    }
    return;
  }
  // Every state other than 3 starts from the intact truck, and state 2 paints its damage on top.
  carBody(c, 0, 0, paint, false);
  if (state == 2) {
    // Hit: cracked window, bullet holes, smoke.
    c.plainLine({{30, 26}, {44, 38}, {38, 50}}, 2, pal::white);
    c.plainLine({{44, 38}, {64, 30}}, 2, pal::white);
    for (double hx : {160.0, 182.0, 204.0}) {
      // Each hole sits a little lower than the one before, at y 70, 74.4 and 78.8, like a burst
      // walking across the side.
      c.circle(hx, 70 + (hx - 160) * 0.2, 4);
      c.fillInk(pal::ink, c.outline() * 0.5);
    }
    for (int k = 0; k < 3; ++k) {
      c.circle(190 + k * 10, 30 - k * 10, 9 + 3 * k);
      c.fill(pal::greyDark.alpha(0.55 - 0.12 * k));
    }
  }
}

void wireCart(Canvas& c) {
  // Horizontal positions and the upper heights follow the canvas size, while the wheels and the
  // lower edge of the body are set in fixed units from the bottom.
  double w = c.w(), h = c.h(), o = c.outline();
  // Wheels rest on the bottom edge (the wire runs under them).
  for (double wx : {w * 0.27, w * 0.73}) {
    // Radius 12 around h - 13 leaves one unit below the tyre for its outline. The body, drawn
    // next, reaches down to h - 22 and hides the tops of the wheels.
    c.circle(wx, h - 13, 12);
    c.fillInk(pal::ink.shade(1.5));
    c.circle(wx, h - 13, 4);
    c.fillInk(pal::metal, o * 0.6);
  }
  // The upper corners are inset by the outline width so that the ink is not cut at the canvas
  // edge. The dark lid drawn afterwards covers the body's top edge.
  c.poly({{o, h * 0.12}, {w - o, h * 0.12}, {w * 0.88, h - 22}, {w * 0.12, h - 22}});
  c.fillInk(pal::yellow.shade(0.95));
  c.rect(o, h * 0.08, w - 2 * o, h * 0.1);
  c.fillInk(pal::metalDark);
  c.plainLine({{w * 0.16, h * 0.45}, {w * 0.84, h * 0.45}}, 3, pal::yellow.shade(0.75));
  for (double rx = w * 0.2; rx < w * 0.85; rx += w * 0.15) {
    c.circle(rx, h * 0.62, 2.2);
    c.fill(pal::goldDark);
  }
  // Warning bolt on the side.
  c.poly({{w * 0.52, h * 0.24},
          {w * 0.4, h * 0.52},
          {w * 0.5, h * 0.5},
          {w * 0.44, h * 0.72},
          {w * 0.6, h * 0.42},
          {w * 0.5, h * 0.44}});
  c.fillInk(pal::red, o * 0.7);
}

}  // namespace

void registerVehicles(ArtRegistry& reg) {
  reg.add(
      "feixin",
      [](Canvas& c, const Frame& f) {
        // The centre lies right of the middle because the tail reaches further from it than the
        // nose. The skids' centre line is 36 below the body centre, so h - 40 puts it 4 units
        // above the bottom edge.
        helicopter(c, c.w() * 0.585, c.h() - 40, 1.0, f.n, true, 68);
      },
      1, 2);
  reg.add("level6/feiji", [](Canvas& c, const Frame&) {
    // The picture is far wider than the helicopter; its rotor keeps to the
    // middle, clear of the hero on the other tower and of the screen's edges
    // when the machine tips.
    helicopter(c, c.w() / 2, 124 - 36 * 1.5, 1.5, 1, false, 96);
  });
  reg.add(
      "tank", [](Canvas& c, const Frame& f) { tank(c, std::clamp(f.n, 1, 4)); }, 1, 3);
  reg.add(
      "level19/enemy_che", [](Canvas& c, const Frame& f) { enemyCar(c, f.n); }, 1, 3);
  reg.add("1819", [](Canvas& c, const Frame&) { wireCart(c); });
}

}  // namespace assetgen
