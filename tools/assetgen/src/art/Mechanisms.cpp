// Doors, keyhole posts, light switches, lamps, springs, the tank switch and
// the landing pad.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Shared by closedDoor and openDoor so that the leaf keeps its colour when the picture changes
// frame.
const Color kDoorPaint = hex(0x3b7a62);

// Paints the frame and returns the opening through the four references, which callers leave unset
// until this call. With w = 100, h = 200 and o = 2 the opening is x 10, y 16, width 80 and height
// 183, ending at 199, level with the frame's bottom edge.
void doorFrame(Canvas& c, double& ix, double& iy, double& iw, double& ih) {
  double w = c.w(), h = c.h(), o = c.outline();
  // A stroke straddles its path, so insetting by half the outline keeps the full line width inside
  // the picture.
  c.rect(o / 2, o / 2, w - o, h - o);
  c.fillInk(pal::woodDark);
  c.rect(o / 2, o / 2, w - o, h * 0.06);
  c.fillInk(pal::woodDark.shade(0.85));
  ix = w * 0.1;
  iy = h * 0.08;
  iw = w * 0.8;
  ih = h - iy - o / 2;
}

void closedDoor(Canvas& c) {
  double ix, iy, iw, ih, o = c.outline();
  doorFrame(c, ix, iy, iw, ih);
  c.rect(ix, iy, iw, ih);
  c.fillInk(kDoorPaint);
  for (int row = 0; row < 2; ++row) {
    // The panels cover 8 to 46 and 52 to 90 percent of the leaf's height. The knob is centred at
    // 50 percent, in the gap between them, and is painted afterwards because it overlaps their
    // edges.
    double py = iy + ih * (row == 0 ? 0.08 : 0.52);
    c.roundRect(ix + iw * 0.14, py, iw * 0.72, ih * 0.38, 4);
    c.fillInk(kDoorPaint.shade(1.12), o * 0.8);
  }
  c.circle(ix + iw * 0.84, iy + ih * 0.5, iw * 0.055);
  c.fillInk(pal::gold);
  c.rect(ix, iy + ih - 6, iw, 6);
  c.fill(pal::ink.alpha(0.25));
}

void openDoor(Canvas& c) {
  double ix, iy, iw, ih, o = c.outline();
  doorFrame(c, ix, iy, iw, ih);
  // Bright room beyond the doorway.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, iy, 0, iy + ih);
  // The gradient's coordinates match the opening's top and bottom, so the two stops fall exactly
  // on its edges.
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.82, 0.45);
  cairo_set_source(c.cr(), p);
  c.rect(ix, iy, iw, ih);
  cairo_fill(c.cr());
  // Cairo's context holds its own reference to the source, so dropping this one after the fill
  // releases ours without affecting the drawing.
  cairo_pattern_destroy(p);
  c.glow(ix + iw * 0.55, iy + ih * 0.45, iw * 0.6, pal::white.alpha(0.8));
  // The door swung open against the left jamb, seen edge-on.
  c.poly(
      {{ix, iy}, {ix + iw * 0.3, iy + ih * 0.06}, {ix + iw * 0.3, iy + ih * 0.96}, {ix, iy + ih}});
  c.fillInk(kDoorPaint);
  c.circle(ix + iw * 0.24, iy + ih * 0.52, iw * 0.04);
  c.fillInk(pal::gold, o * 0.7);
  // The room was filled without an outline and the leaf covers the left side, so the doorway is
  // outlined last.
  c.rect(ix, iy, iw, ih);
  c.stroke(pal::ink, o);
}

void keyholePost(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  c.roundRect(o / 2, h * 0.04, w - o, h * 0.96 - o / 2, w * 0.2);
  c.fillInk(pal::metal);
  c.plainLine({{w * 0.28, h * 0.1}, {w * 0.28, h * 0.94}}, w * 0.12, pal::metalLight);
  // Hazard bands.
  for (int i = 0; i < 3; ++i) {
    double y = h * (0.62 + i * 0.12);
    c.rect(o, y, w - 2 * o, h * 0.06);
    c.fill(pal::yellow);
  }
  // Brass plate with the keyhole.
  c.roundRect(w * 0.12, h * 0.12, w * 0.76, h * 0.36, w * 0.14);
  c.fillInk(pal::gold);
  // The circle and the tapering slot overlap and share one ink fill without outlines, so they
  // merge into a single keyhole.
  c.circle(w / 2, h * 0.24, w * 0.12);
  c.fill(pal::ink);
  c.poly({{w * 0.43, h * 0.25}, {w * 0.57, h * 0.25}, {w * 0.62, h * 0.38}, {w * 0.38, h * 0.38}});
  c.fill(pal::ink);
  c.roundRect(w * 0.3, 0, w * 0.4, h * 0.06, 3);
  c.fillInk(pal::metalDark, o * 0.8);
}

// Derives the whole animation from progress: the lever moves during the first 40 percent, while
// the lamp fades in between 30 and 60 percent. At t = 0.35 flip is 0.875 and lit about 0.17, so
// the lamp starts just before the lever arrives. The clamps hold both end states.
void lightSwitch(Canvas& c, const Frame& f) {
  double w = c.w(), h = c.h(), o = c.outline();
  double t = f.progress();
  double flip = std::clamp(t / 0.4, 0.0, 1.0);  // lever travel over the first frames
  double lit = std::clamp((t - 0.3) / 0.3, 0.0, 1.0);
  // Cable running down the wall to the floor.
  c.inkLine({{w / 2, h * 0.55}, {w / 2, h - o}}, w * 0.12, pal::grey);
  // Clips repeat every tenth of the height and stop short of the floor. For h = 100 they start at
  // 62, 72, 82 and 92.
  for (double y = h * 0.62; y < h - 6; y += h * 0.1) {
    c.rect(w * 0.38, y, w * 0.24, 4);
    c.fillInk(pal::greyDark, o * 0.5);
  }
  // Wall plate.
  c.roundRect(w * 0.08, h * 0.04, w * 0.84, h * 0.52, w * 0.14);
  c.fillInk(pal::cream);
  c.roundRect(w * 0.3, h * 0.13, w * 0.4, h * 0.34, w * 0.1);
  c.fillInk(pal::greyDark);
  // The lever pivots at the centre of the slot: down is off, up is on.
  double cx = w / 2, cy = h * 0.3;
  double ang = M_PI / 2 - flip * M_PI;  // +pi/2 points down, -pi/2 up
  double len = h * 0.15;
  // Sideways travel is cut to 15 percent, so the lever seems to swing towards the viewer instead
  // of out of its slot. The knob's centre moves from 0.45 h through the pivot to 0.15 h, within
  // the slot's 0.13 to 0.47 h.
  double ex = cx + std::cos(ang) * len * 0.15, ey = cy + std::sin(ang) * len;
  c.inkLine({{cx, cy}, {ex, ey}}, w * 0.12, pal::metalLight);
  c.circle(ex, ey, w * 0.11);
  c.fillInk(flip > 0.5 ? pal::green : pal::red);
  c.circle(cx, cy, w * 0.07);
  c.fillInk(pal::metal, o * 0.7);
  // Indicator lamp: dark while off, then glows and pulses.
  double lx = w / 2, ly = h * 0.09;
  // Once fully lit, the glow cycles through 1, 0.75, 0.5 and 0.75 over four frames. Multiplying by
  // lit makes the pulse fade in with the lamp, whose own fill follows lit alone.
  double pulse = lit * (0.75 + 0.25 * std::cos(2 * M_PI * f.index() / 4.0));
  if (lit > 0) c.glow(lx, ly, w * 0.3 * (0.6 + 0.4 * pulse), pal::yellow.alpha(0.8 * pulse));
  c.circle(lx, ly, w * 0.07);
  c.fillInk(pal::greyDark.mix(pal::yellow, lit));
}

// Draws the glow first and the shade after the bulb, so the shade hides the bulb's upper part. The
// rays come last, over everything else.
void lamp(Canvas& c, bool lit) {
  double w = c.w(), h = c.h(), o = c.outline();
  double shadeTop = h * 0.72, shadeBottom = h * 0.87;
  double bulbY = shadeBottom + h * 0.035;
  if (lit) c.glow(w / 2, bulbY, w * 0.5, pal::yellow.alpha(0.85));
  c.inkLine({{w / 2, 0}, {w / 2, shadeTop}}, std::max(2.0, w * 0.05), pal::ink.shade(1.6));
  if (lit) {
    c.circle(w / 2, bulbY, w * 0.16);
    c.fillInk(pal::cream);
    c.circle(w / 2, bulbY, w * 0.1);
    c.fill(pal::white);
  } else {
    c.circle(w / 2, bulbY, w * 0.16);
    c.fillInk(pal::grey.shade(1.15));
    c.plainLine({{w / 2 - 3, bulbY}, {w / 2 + 3, bulbY}}, 1.2, pal::greyDark);
  }
  c.poly({{w * 0.38, shadeTop},
          {w * 0.62, shadeTop},
          {w * 0.97, shadeBottom},
          {w * 0.03, shadeBottom}});
  c.fillInk(pal::greenDark);
  c.ellipse(w / 2, shadeBottom, w * 0.47, h * 0.012);
  c.fillInk(lit ? pal::yellow : pal::greenDark.shade(0.6), o * 0.7);
  c.rect(w * 0.42, shadeTop - h * 0.02, w * 0.16, h * 0.025);
  c.fillInk(pal::metal, o * 0.6);
  if (lit) {
    for (int i = -2; i <= 2; ++i) {
      // Angles around pi/2 point down on the canvas, so the five rays fan out below the bulb, from
      // about 53 to 127 degrees.
      double a = M_PI / 2 + i * 0.32;
      c.plainLine({{w / 2 + std::cos(a) * w * 0.24, bulbY + std::sin(a) * w * 0.24},
                   {w / 2 + std::cos(a) * w * 0.44, bulbY + std::sin(a) * w * 0.44}},
                  2.0, pal::yellow);
    }
  }
}

void tankSwitch(Canvas& c, bool flipped) {
  double w = c.w(), h = c.h(), o = c.outline();
  double pivotX = w / 2, pivotY = h * 0.55;
  // The two angles mirror each other about the vertical, and their negative sines put the knob
  // above the pivot, at about 0.33 h. Unflipped leans left, flipped leans right.
  double ang = flipped ? -0.55 : -M_PI + 0.55;
  double lx = pivotX + std::cos(ang) * h * 0.42, ly = pivotY + std::sin(ang) * h * 0.42;
  c.inkLine({{pivotX, pivotY}, {lx, ly}}, w * 0.08, pal::metalLight);
  c.circle(lx, ly, w * 0.09);
  c.fillInk(flipped ? pal::green : pal::red);
  // The box is painted over the lever's lower end, hiding the pivot at 0.55 h, so the lever
  // appears to rise out of it.
  c.roundRect(w * 0.06, h * 0.5, w * 0.88, h * 0.48, 5);
  c.fillInk(pal::oliveDark);
  c.rect(w * 0.14, h * 0.78, w * 0.72, h * 0.1);
  c.fill(pal::yellow);
  c.circle(w * 0.2, h * 0.64, w * 0.06);
  c.fillInk(flipped ? pal::greenDark : pal::red, o * 0.6);
  c.circle(w * 0.8, h * 0.64, w * 0.06);
  c.fillInk(flipped ? pal::green : pal::greyDark, o * 0.6);
}

void landingPad(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  // Legs and cross bracing under the deck.
  for (double x : {w * 0.14, w * 0.86}) c.inkLine({{x, h * 0.2}, {x, h - o}}, w * 0.07, pal::metal);
  c.plainLine({{w * 0.14, h * 0.3}, {w * 0.86, h * 0.95}}, o * 1.2, pal::metalDark);
  c.plainLine({{w * 0.86, h * 0.3}, {w * 0.14, h * 0.95}}, o * 1.2, pal::metalDark);
  // Front panel with the landing mark.
  c.roundRect(w * 0.1, h * 0.2, w * 0.8, h * 0.5, 4);
  c.fillInk(pal::greyDark);
  // Landing target: yellow rings with a bull's-eye and four chevrons.
  c.circle(w / 2, h * 0.45, h * 0.2);
  c.fillInk(pal::yellow);
  c.circle(w / 2, h * 0.45, h * 0.12);
  c.fillInk(pal::greyDark, o * 0.8);
  c.circle(w / 2, h * 0.45, h * 0.05);
  c.fill(pal::red);
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + M_PI / 4;
    double px = w / 2 + std::cos(a) * h * 0.27, py = h * 0.45 + std::sin(a) * h * 0.27;
    c.circle(px, py, 2.2);
    c.fill(pal::yellow);
  }
  // Deck with hazard edge.
  c.rect(o / 2, h * 0.06, w - o, h * 0.14);
  c.fillInk(pal::metalLight);
  // This clip lasts until the function returns, so further drawing belongs above it. It trims the
  // slanted stripes at the deck's ends: for w = 95 the last one starts at 90 and would reach 99.
  Saved keep(c);
  c.rect(o, h * 0.13, w - 2 * o, h * 0.06);
  cairo_clip(c.cr());
  for (double x = 0; x < w; x += 10) {
    c.poly({{x, h * 0.19}, {x + 5, h * 0.13}, {x + 9, h * 0.13}, {x + 4, h * 0.19}});
    c.fill(pal::ink);
  }
}

// One loop squashes and releases the spring, and the cosine gives the same value at both ends, so
// the animation repeats without a jump. The top plate moves from 0.08 h down to 0.5 h while the
// base stays put.
void spring(Canvas& c, const Frame& f) {
  double w = c.w(), h = c.h(), o = c.outline();
  double squash = 0.5 - 0.5 * std::cos(2 * M_PI * f.loop());  // 0 extended .. 1 squashed
  double top = h * (0.08 + 0.42 * squash);
  double base = h - h * 0.12;
  // Coil.
  int turns = 5;
  cairo_t* cr = c.cr();
  // The coil always has ten segments between the plates, so squashing only brings them closer:
  // each drops 0.072 h when extended and 0.03 h when fully squashed.
  double y0 = top + h * 0.08, y1 = base;
  // The same zigzag is traced twice, first in wider ink and then in metal, which leaves an outline
  // of width o on each side.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= turns * 2; ++i) {
      double y = y0 + (y1 - y0) * i / (turns * 2);
      double x = (i % 2 == 0) ? w * 0.18 : w * 0.82;
      if (i == 0)
        cairo_move_to(cr, w / 2, y);
      else
        cairo_line_to(cr, x, y);
    }
    if (pass == 0)
      c.stroke(pal::ink, w * 0.09 + 2 * o);
    else
      c.stroke(pal::metalLight, w * 0.09);
  }
  // Both plates are painted after the coil to cover its ends.
  c.roundRect(o / 2, base, w - o, h * 0.12 - o / 2, 3);
  c.fillInk(pal::greyDark);
  c.roundRect(w * 0.06, top, w * 0.88, h * 0.08, 3);
  c.fillInk(pal::red);
}

}  // namespace

// Binds each drawing to its picture keys. Drawings with two states choose by frame number f.n,
// counted from 1, while the light switch and spring compute their motion from the frame's progress
// or loop position.
void registerDoors(ArtRegistry& reg) {
  reg.add(
      "door1",
      [](Canvas& c, const Frame& f) {
        if (f.n == 1)
          closedDoor(c);
        else
          openDoor(c);
      },
      1, 2);
  // Keys in such a loop share one drawing; the lambda does not capture the key, so the result
  // cannot depend on it.
  for (const char* key : {"level3/yaoshikong", "level17/yaoshikong"})
    reg.add(key, [](Canvas& c, const Frame&) { keyholePost(c); });
  for (const char* key : {"level3/diandengkaiguan", "level17/diandengkaiguan"})
    reg.add(key, lightSwitch, 1, 16);
  for (const char* key : {"level3/dianden", "level17/dianden"})
    reg.add(
        key, [](Canvas& c, const Frame& f) { lamp(c, f.n == 2); }, 1, 2);
  reg.add(
      "level8/tank_kaiguan", [](Canvas& c, const Frame& f) { tankSwitch(c, f.n == 2); }, 1, 2);
  reg.add("zhaoludian", [](Canvas& c, const Frame&) { landingPad(c); });
  for (const char* key : {"level13/tanhuan", "level15/tanhuan"}) reg.add(key, spring, 1, 12);
}

}  // namespace assetgen
