// Building blocks: crates, planks, bricks, slopes, beams, rocks and balls.
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Draws a right-angled stone wedge with its high side picked by highOnRight. The same three
// corners serve first for the fill and then for the clip.
void slope(Canvas& c, bool highOnRight) {
  double o = c.outline();
  // The outline is centred on the path, so the corners are pulled in by half its width. On a 72 by
  // 72 canvas with the default outline o is 2, giving edges at 1 and 71.
  double l = o / 2, r = c.w() - o / 2, t = o / 2, b = c.h() - o / 2;
  cairo_t* cr = c.cr();
  if (highOnRight)
    c.poly({{l, b}, {r, t}, {r, b}});
  else
    c.poly({{l, t}, {r, b}, {l, b}});
  c.fillInk(pal::stone);
  // Stone courses, clipped to the wedge.
  Saved keep(c);
  if (highOnRight)
    c.poly({{l, b}, {r, t}, {r, b}});
  else
    c.poly({{l, t}, {r, b}, {l, b}});
  // fillInk cleared the first path, so the wedge was traced again for this clip. It lasts until
  // keep is destroyed and therefore also trims the light edge below.
  cairo_clip(cr);
  for (int i = 1; i < 4; ++i) {
    // Three courses split the height into quarters: with t = 1 and b = 71 they fall at 18.5, 36
    // and 53.5. The joint under each alternates between 33 and 66 percent of the width, so joints
    // in neighbouring courses don't line up.
    double y = t + (b - t) * i / 4;
    c.plainLine({{l, y}, {r, y}}, o * 0.7, pal::stoneDark);
    double off = (i % 2) ? 0.33 : 0.66;
    double x = l + (r - l) * off;
    c.plainLine({{x, y}, {x, y + (b - t) / 4}}, o * 0.7, pal::stoneDark);
  }
  // Light edge along the slope face.
  if (highOnRight)
    c.plainLine({{l + 4, b - 4}, {r - 2, t + 6}}, o * 1.4, pal::stoneLight);
  else
    c.plainLine({{l + 2, t + 6}, {r - 4, b - 4}}, o * 1.4, pal::stoneLight);
}

void beam(Canvas& c) {
  double o = c.outline();
  c.rect(o / 2, o / 2, c.w() - o, c.h() - o);
  c.fillInk(pal::metal, o * 0.8);
  c.plainLine({{2, c.h() * 0.3}, {c.w() - 2, c.h() * 0.3}}, 1.5, pal::metalLight);
  // For a width of 100 the rivets fall at 12, 36, 60 and 84; the limit keeps their centres more
  // than 6 points from the right end.
  for (double x = 12; x < c.w() - 6; x += 24) {
    c.circle(x, c.h() / 2, 1.8);
    c.fill(pal::metalDark);
  }
}

void rock(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  cairo_t* cr = c.cr();
  // Four curves run once round the rock and return to this starting point. The coordinates are
  // fractions of w and h, so the shape stretches with the canvas.
  cairo_move_to(cr, w * 0.08, h * 0.7);
  cairo_curve_to(cr, w * 0.0, h * 0.35, w * 0.25, h * 0.05, w * 0.5, h * 0.06);
  cairo_curve_to(cr, w * 0.8, h * 0.05, w * 0.99, h * 0.3, w * 0.97, h * 0.62);
  cairo_curve_to(cr, w * 0.95, h * 0.95, w * 0.6, h * 0.97, w * 0.45, h * 0.96);
  cairo_curve_to(cr, w * 0.2, h * 0.97, w * 0.12, h * 0.9, w * 0.08, h * 0.7);
  cairo_close_path(cr);
  c.fillInk(pal::stone, o * 1.2);
  c.ellipse(w * 0.38, h * 0.3, w * 0.16, h * 0.08);
  c.fill(pal::stoneLight);
  c.plainLine({{w * 0.55, h * 0.45}, {w * 0.68, h * 0.6}, {w * 0.64, h * 0.78}}, o, pal::stoneDark);
  c.plainLine({{w * 0.22, h * 0.62}, {w * 0.33, h * 0.72}}, o, pal::stoneDark);
}

// Spiked iron ball: the core matches the 50-point body, the spikes reach the
// picture's edge; a red band shows it rolling.
void heavyBall(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  double cx = w / 2, cy = h / 2;
  double outer = std::min(w, h) / 2 - o, core = outer * 0.72;
  cairo_t* cr = c.cr();
  const int spikes = 10;
  for (int i = 0; i < spikes; ++i) {
    double a = i * 2 * M_PI / spikes;
    // Spikes are 36 degrees apart with a half-base of 9.9 degrees, which leaves gaps between them.
    // Their bases start at 0.9 * core and are hidden by the core drawn afterwards.
    double da = M_PI / spikes * 0.55;
    c.poly({{cx + std::cos(a - da) * core * 0.9, cy + std::sin(a - da) * core * 0.9},
            {cx + std::cos(a) * outer, cy + std::sin(a) * outer},
            {cx + std::cos(a + da) * core * 0.9, cy + std::sin(a + da) * core * 0.9}});
    c.fillInk(pal::metalLight);
  }
  c.circle(cx, cy, core);
  c.fillInk(pal::greyDark.shade(0.8), o * 1.2);
  Saved keep(c);
  c.circle(cx, cy, core);
  cairo_clip(cr);
  c.rect(0, cy - core * 0.2, w, core * 0.4);
  c.fill(pal::red);
  c.ellipse(cx - core * 0.35, cy - core * 0.45, core * 0.35, core * 0.2);
  c.fill(pal::white.alpha(0.35));
}

void wheel(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  double r = std::min(w, h) / 2 - o;
  c.circle(w / 2, h / 2, r);
  c.fillInk(pal::ink.shade(1.5));
  c.circle(w / 2, h / 2, r * 0.55);
  c.fillInk(pal::metal);
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    // The bolts cover 0.25 to 0.39 of r, which fits between the cap's edge at 0.15 and the hub's
    // edge at 0.55.
    c.circle(w / 2 + std::cos(a) * r * 0.32, h / 2 + std::sin(a) * r * 0.32, r * 0.07);
    c.fill(pal::metalDark);
  }
  c.circle(w / 2, h / 2, r * 0.15);
  c.fillInk(pal::metalLight, o * 0.6);
  for (int i = 0; i < 12; ++i) {
    double a = i * 2 * M_PI / 12;
    c.plainLine({{w / 2 + std::cos(a) * r * 0.78, h / 2 + std::sin(a) * r * 0.78},
                 {w / 2 + std::cos(a) * r * 0.95, h / 2 + std::sin(a) * r * 0.95}},
                o, pal::ink.shade(2.2));
  }
}

}  // namespace

// The drawings read their size from the canvas they get, so none is set here. heavyBall serves two
// names, and a change to it alters both pictures.
void registerBlocks(ArtRegistry& reg) {
  reg.add("1769", [](Canvas& c, const Frame&) { drawCrate(c, 0, 0, c.w(), c.h()); });
  reg.add("1999", [](Canvas& c, const Frame&) { drawSteelBox(c, 0, 0, c.w(), c.h()); });
  reg.add("475", [](Canvas& c, const Frame&) { drawPlank(c, 0, 0, c.w(), c.h()); });
  reg.add("brick", [](Canvas& c, const Frame&) { drawBrickBlock(c, 0, 0, c.w(), c.h()); });
  reg.add("xiepo", [](Canvas& c, const Frame&) { slope(c, true); });
  reg.add("xiepo2", [](Canvas& c, const Frame&) { slope(c, false); });
  reg.add("level3/hengan", [](Canvas& c, const Frame&) { beam(c); });
  reg.add("level12/1899", [](Canvas& c, const Frame&) { rock(c); });
  reg.add("level13/1902", [](Canvas& c, const Frame&) { heavyBall(c); });
  reg.add("level15/1902", [](Canvas& c, const Frame&) { heavyBall(c); });
  reg.add("level19/1915", [](Canvas& c, const Frame&) { wheel(c); });
}

}  // namespace assetgen
