/*
 * Paints background pieces straight onto a Canvas, each call covering what is already there, so a
 * scene has to be composed from back to front. Some pieces span the full canvas width, others stay
 * near the bounds or anchor point they are given. Irregular layouts draw on an Rng created inside
 * the call, seeded by the caller in hills and skyline and by a constant in stoneWall, so the same
 * arguments repeat the same picture. Nothing is remembered between calls.
 */
#include "art/Scenery.h"

#include <cmath>

#include "Rng.h"
#include "art/Palette.h"

namespace assetgen::scenery {

// The stops carry alpha, so this also works as a translucent overlay, which is how spikes uses it
// for its glow.
void verticalGradient(const Canvas& c, double y0, double y1, const Color& top,
                      const Color& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(c.cr(), p);
  cairo_rectangle(c.cr(), 0, y0, c.w(), y1 - y0);
  cairo_fill(c.cr());
  // Setting the source gave the context its own reference to the pattern; this releases the one
  // held here.
  cairo_pattern_destroy(p);
}

void sun(const Canvas& c, double x, double y, double r, const Color& col) {
  c.glow(x, y, r * 2.4, col.alpha(0.35));
  c.circle(x, y, r);
  c.fill(col);
}

void cloud(const Canvas& c, double x, double y, double s, const Color& col) {
  const double ox[] = {-1.0, -0.45, 0.15, 0.7, 1.1};
  const double oy[] = {0.1, -0.35, -0.5, -0.25, 0.1};
  const double rr[] = {0.45, 0.6, 0.7, 0.55, 0.4};
  // All the darker circles, 2.5 px larger, go down before any plain one. Drawing rim and puff
  // together would leave dark arcs inside the cloud.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 5; ++i) {
      c.circle(x + ox[i] * s, y + oy[i] * s, rr[i] * s + (pass == 0 ? 2.5 : 0));
      c.fill(pass == 0 ? col.shade(0.85) : col);
    }
  c.roundRect(x - 1.2 * s, y - 0.1 * s, 2.4 * s, 0.55 * s, 0.27 * s);
  c.fill(col);
}

// The sine weights 0.6 and 0.4 add up to 1, so the ridge stays within the amplitude: baseY 400 and
// amplitude 50 keep it between 350 and 450. Reordering the three random draws would reshape the
// hills for existing seeds.
void hills(const Canvas& c, double baseY, double amplitude, const Color& col, std::uint64_t seed) {
  Rng rng(seed);
  double f1 = rng.range(0.004, 0.008), f2 = rng.range(0.01, 0.02), ph = rng.range(0, 6.28);
  cairo_t* cr = c.cr();
  cairo_move_to(cr, 0, c.h());
  for (int x = 0; x <= c.width(); x += 8) {
    double y = baseY - amplitude * (0.6 * std::sin(x * f1 + ph) + 0.4 * std::sin(x * f2 + ph * 2));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, c.w(), c.h());
  cairo_close_path(cr);
  c.fill(col);
}

// Buildings and windows take their numbers from one sequence, so switching litWindows changes the
// later buildings as well, even with the same seed.
void skyline(const Canvas& c, double baseY, double maxHeight, const Color& col, bool litWindows,
             std::uint64_t seed) {
  Rng rng(seed);
  double x = -10;
  while (x < c.w()) {
    double bw = rng.range(50, 110), bh = rng.range(maxHeight * 0.35, maxHeight);
    // The 2 px below baseY overlap the ground and prevent a visible seam.
    c.rect(x, baseY - bh, bw, bh + 2);
    c.fill(col);
    if (rng.uniform() < 0.3) {
      c.rect(x + bw * 0.4, baseY - bh - 18, 4, 18);
      c.fill(col);
    }
    if (litWindows) {
      // The loop limits keep the 6 by 8 px panes inside the building, at least 4 px from its right
      // edge and from baseY.
      for (double wy = baseY - bh + 10; wy < baseY - 12; wy += 16)
        for (double wx = x + 8; wx < x + bw - 10; wx += 14)
          if (rng.uniform() < 0.35) {
            c.rect(wx, wy, 6, 8);
            c.fill(pal::yellow.alpha(0.75));
          }
    }
    x += bw + rng.range(2, 12);
  }
}

void brickWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& col) {
  c.rect(x0, y0, x1 - x0, y1 - y0);
  c.fill(col);
  double bh = 22, bw = 56;
  int row = 0;
  for (double y = y0; y < y1; y += bh, ++row) {
    c.plainLine({{x0, y}, {x1, y}}, 2, col.shade(0.8));
    // Odd rows shift by half a brick, 28 px, so the upright joints are staggered.
    double off = (row % 2) ? bw / 2 : 0;
    for (double x = x0 + off; x < x1; x += bw)
      c.plainLine({{x, y}, {x, y + bh}}, 2, col.shade(0.8));
    for (double x = x0 + off + 6; x < x1; x += bw * 3) {
      c.rect(x, y + 4, bw * 0.5, 3);
      c.fill(col.shade(1.12));
    }
  }
}

void stoneWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& col) {
  c.rect(x0, y0, x1 - x0, y1 - y0);
  c.fill(col);
  // The fixed seed makes a wall with the same bounds come out alike each time. The base colour
  // filled above shows through the 3 px margins round the stones as joints.
  Rng rng(0x5701e);
  int row = 0;
  for (double y = y0; y < y1; y += 48, ++row) {
    double x = x0 - (row % 2) * 40;
    while (x < x1) {
      double bw = rng.range(70, 110);
      c.roundRect(x + 3, y + 3, bw - 6, 42, 8);
      c.fill(col.shade(rng.range(0.9, 1.08)));
      x += bw;
    }
  }
}

// The first stripe at x0 takes colour b: a stripe of 40 puts b at 0 to 40 and 80 to 120. The width
// must be above 0, or the loop never advances.
void stripedWall(const Canvas& c, double x0, double y0, double x1, double y1, const Color& a,
                 const Color& b, double stripe) {
  c.rect(x0, y0, x1 - x0, y1 - y0);
  c.fill(a);
  for (double x = x0; x < x1; x += stripe * 2) {
    c.rect(x, y0, stripe, y1 - y0);
    c.fill(b);
  }
}

// The rectangle is the glass only. The frame adds 8 px all round, and the sill sticks out 14 px at
// the sides and ends 16 px below the glass.
void window(const Canvas& c, double x, double y, double w, double h, bool night) {
  c.roundRect(x - 8, y - 8, w + 16, h + 16, 6);
  c.fillInk(pal::woodDark);
  if (night) {
    c.rect(x, y, w, h);
    c.fill(pal::night.shade(1.3));
    c.circle(x + w * 0.7, y + h * 0.3, std::min(w, h) * 0.14);
    c.fill(pal::cream);
    for (int i = 0; i < 5; ++i) {
      c.circle(x + w * (0.15 + 0.17 * i), y + h * (0.2 + 0.13 * (i % 3)), 1.6);
      c.fill(pal::white);
    }
  } else {
    c.rect(x, y, w, h);
    c.fill(pal::sky);
    c.poly({{x + w * 0.1, y + h}, {x + w * 0.45, y}, {x + w * 0.6, y}, {x + w * 0.25, y + h}});
    c.fill(pal::white.alpha(0.35));
  }
  c.plainLine({{x + w / 2, y}, {x + w / 2, y + h}}, 6, pal::woodDark);
  c.plainLine({{x, y + h / 2}, {x + w, y + h / 2}}, 6, pal::woodDark);
  c.rect(x - 14, y + h + 6, w + 28, 10);
  c.fillInk(pal::woodLight);
}

void floorBand(const Canvas& c, double y, const Color& col) {
  c.rect(0, y, c.w(), c.h() - y);
  c.fill(col);
  c.rect(0, y, c.w(), 5);
  c.fill(col.shade(0.7));
  for (double x = 0; x < c.w(); x += 80)
    c.plainLine({{x, y + 5}, {x - 12, c.h()}}, 2, col.shade(0.85));
}

void grassBand(const Canvas& c, double y, const Color& col) {
  c.rect(0, y, c.w(), c.h() - y);
  c.fill(pal::woodDark.mix(col, 0.2));
  c.rect(0, y, c.w(), 12);
  c.fill(col);
  for (double x = 4; x < c.w(); x += 9) {
    // The remainder varies the blades without an Rng: they rise from 7 to just under 13 px above
    // y, for example 12.2 at x = 4 and 11.9 at x = 13.
    c.poly({{x, y + 1}, {x + 3, y - 7 - std::fmod(x * 7.3, 6.0)}, {x + 6, y + 1}});
    c.fill(col.shade(0.85));
  }
}

void spikes(const Canvas& c, double top, double bottom) {
  c.rect(0, top + (bottom - top) * 0.55, c.w(), c.h());
  c.fill(pal::greyDark.shade(0.7));
  double w = 24;
  for (double x = 0; x < c.w(); x += w) {
    c.poly({{x, bottom}, {x + w / 2, top}, {x + w, bottom}});
    c.fillInk(pal::metalLight, 2);
    // Repaints the right half of the spike darker, so it looks lit from the left.
    c.poly({{x + w / 2, top}, {x + w, bottom}, {x + w / 2, bottom}});
    c.fill(pal::metal.shade(0.8));
  }
  // A faint red warning glow over the deadly floor.
  verticalGradient(c, top - 30, bottom, pal::red.alpha(0), pal::red.alpha(0.25));
}

// The x is the centre line. The caps take 14 px at either end and the highlight fills what is
// between them, so the pillar must be taller than 28 px.
void pillar(const Canvas& c, double x, double y0, double y1, double w, const Color& col) {
  c.rect(x - w / 2, y0, w, y1 - y0);
  c.fillInk(col, 2);
  c.rect(x - w / 2 - 6, y0, w + 12, 14);
  c.fillInk(col.shade(0.85), 2);
  c.rect(x - w / 2 - 6, y1 - 14, w + 12, 14);
  c.fillInk(col.shade(0.85), 2);
  c.rect(x - w / 2 + 6, y0 + 14, 6, y1 - y0 - 28);
  c.fill(col.shade(1.15));
}

void pictureFrame(const Canvas& c, double x, double y, double w, double h, const Color& art) {
  c.rect(x, y, w, h);
  c.fillInk(pal::gold, 2);
  c.rect(x + 8, y + 8, w - 16, h - 16);
  c.fill(art);
  c.circle(x + w * 0.65, y + h * 0.4, std::min(w, h) * 0.14);
  c.fill(pal::cream.alpha(0.7));
  c.poly({{x + 8, y + h - 8}, {x + w * 0.4, y + h * 0.45}, {x + w - 8, y + h - 8}});
  c.fill(art.shade(0.7));
}

// Everything grows from the foot at baseY: with s = 100 the trunk is 70 px high and the crown's
// top reaches 132 px.
void tree(const Canvas& c, double x, double baseY, double s, const Color& leaves) {
  c.rect(x - s * 0.08, baseY - s * 0.7, s * 0.16, s * 0.7);
  c.fillInk(pal::woodDark, 2);
  c.circle(x, baseY - s * 0.9, s * 0.42);
  c.fillInk(leaves, 2);
  c.circle(x - s * 0.3, baseY - s * 0.7, s * 0.3);
  c.fillInk(leaves, 2);
  c.circle(x + s * 0.3, baseY - s * 0.72, s * 0.3);
  c.fillInk(leaves, 2);
  c.circle(x - s * 0.1, baseY - s * 1.05, s * 0.12);
  c.fill(leaves.shade(1.2));
}

void fence(const Canvas& c, double y, double height, const Color& col) {
  c.rect(0, y - height * 0.75, c.w(), 8);
  c.fillInk(col, 2);
  c.rect(0, y - height * 0.35, c.w(), 8);
  c.fillInk(col, 2);
  for (double x = 10; x < c.w(); x += 40) {
    c.poly({{x, y}, {x, y - height}, {x + 7, y - height - 8}, {x + 14, y - height}, {x + 14, y}});
    c.fillInk(col.shade(1.08), 2);
  }
}

// Paints the whole canvas, so it belongs after the scenery it should darken. The centre stays
// clear up to 0.35 of the height; on a 960 by 640 canvas the corners reach about 0.79 of the
// strength.
void vignette(const Canvas& c, double strength) {
  cairo_pattern_t* p = cairo_pattern_create_radial(c.w() / 2, c.h() / 2, c.h() * 0.35, c.w() / 2,
                                                   c.h() / 2, c.w() * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
  cairo_set_source(c.cr(), p);
  cairo_paint(c.cr());
  cairo_pattern_destroy(p);
}

}  // namespace assetgen::scenery
