/*
 * Builds the shared props from layered vector shapes: a path is laid down, filled or stroked, and
 * then covered in part by the next one, so the order of calls is the depth order. Sizes derive
 * from the arguments, which lets a prop scale as a whole, while line widths mostly follow the
 * canvas outline. Both guns end by calling drawMuzzleFlash. Bottles, stars and braces are traced
 * directly on the canvas's cairo context, whose current path is shared state and must be used up
 * before another shape begins.
 */
#include "art/Props.h"

#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Palette.h"

namespace assetgen {

// Sixteen points, 22.5 degrees apart, alternate between the full radius and 0.45 of it, giving
// eight rays; those at indices 0, 4, 8 and 12 are 1.25 times longer. With size 20 the outer star's
// first points lie 25, 9, 20 and 9 from the centre. The angle is in radians and turns the whole
// star.
void drawMuzzleFlash(const Canvas& c, double x, double y, double size, double angle) {
  // A gun that is not firing passes a flash of 0; leaving here also skips the glow.
  if (size <= 0) return;
  cairo_t* cr = c.cr();
  for (int layer = 0; layer < 2; ++layer) {
    // The inner star has the same angle at 0.55 of the size, so its rays line up inside the inked
    // outer ones.
    double s = layer == 0 ? size : size * 0.55;
    for (int i = 0; i < 16; ++i) {
      double a = angle + i * M_PI / 8;
      double rr = (i % 2 == 0) ? s : s * 0.45;
      if (i % 4 == 0) rr *= 1.25;
      double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    if (layer == 0)
      c.fillInk(pal::orange, c.outline() * 0.7);
    else
      c.fill(pal::yellow);
  }
  c.glow(x, y, size * 0.5, pal::cream.alpha(0.9));
}

// Thicknesses follow t, so the proportions hold at any length. With length 100, t is 24: the slide
// runs from x - 12 to x + 88 and the flash is centred just past it at x + 92.8. A flash of 1 gives
// a star of size 70.
void drawPistolShape(const Canvas& c, double x, double y, double length, double flash) {
  double t = length * 0.24;
  // Grip, then slide and barrel.
  c.poly(
      {{x - t * 0.3, y}, {x + t * 0.6, y}, {x + t * 0.3, y + t * 1.6}, {x - t * 0.7, y + t * 1.5}});
  c.fillInk(pal::ink.shade(1.6));
  c.roundRect(x - t * 0.5, y - t * 0.55, length, t * 0.85, t * 0.2);
  c.fillInk(pal::metalDark);
  c.plainLine({{x, y - t * 0.3}, {x + length * 0.8, y - t * 0.3}}, t * 0.15, pal::metalLight);
  drawMuzzleFlash(c, x + length - t * 0.3, y - t * 0.15, flash * length * 0.7, 0.3);
}

// Here x is the rear end of the stock and the gun extends forward from it. The parts overlap to
// hide their seams: at length 200 the stock ends at x + 50, the body spans x + 44 to x + 128, and
// the barrel runs from x + 124 to x + 200.
void drawRifleShape(const Canvas& c, double x, double y, double length, double flash) {
  double t = length * 0.07;
  // Stock, body, magazine, barrel.
  c.poly({{x, y - t * 0.4},
          {x + length * 0.25, y - t * 0.6},
          {x + length * 0.25, y + t * 0.7},
          {x, y + t * 1.6}});
  c.fillInk(pal::woodDark);
  c.roundRect(x + length * 0.22, y - t * 0.9, length * 0.42, t * 1.6, t * 0.3);
  c.fillInk(pal::ink.shade(1.5));
  c.poly({{x + length * 0.42, y + t * 0.6},
          {x + length * 0.52, y + t * 0.6},
          {x + length * 0.55, y + t * 2.4},
          {x + length * 0.46, y + t * 2.4}});
  c.fillInk(pal::ink.shade(1.3));
  c.rect(x + length * 0.62, y - t * 0.6, length * 0.38, t * 0.7);
  c.fillInk(pal::metalDark);
  drawMuzzleFlash(c, x + length + t, y - t * 0.25, flash * length * 0.3, 0.2);
}

void drawBouquet(const Canvas& c, double x, double y, double size, int facing) {
  cairo_t* cr = c.cr();
  double s = size;
  // Paper cone, stems and blossoms.
  c.poly({{x - s * 0.18, y - s * 0.45}, {x + s * 0.18, y - s * 0.45}, {x, y + s * 0.15}});
  c.fillInk(pal::cream);
  for (int i = -1; i <= 1; ++i) {
    c.plainLine({{x, y}, {x + i * s * 0.16 + facing * s * 0.05, y - s * 0.62}}, s * 0.04,
                pal::greenDark);
  }
  // The three arrays are read in parallel by blossom index, and later entries are painted over
  // earlier ones.
  const Color petals[] = {pal::red, pal::pink, pal::yellow, pal::red, pal::pink};
  const double ox[] = {-0.2, 0.05, 0.22, -0.05, 0.14};
  const double oy[] = {-0.62, -0.78, -0.6, -0.52, -0.5};
  for (int i = 0; i < 5; ++i) {
    double bx = x + (ox[i] + facing * 0.05) * s, by = y + oy[i] * s;
    // At size 100 the petals sit 7 from the blossom's centre with radius 6.5, which leaves a tiny
    // hole that the yellow disc drawn afterwards covers.
    for (int k = 0; k < 5; ++k) {
      double a = k * 2 * M_PI / 5;
      c.circle(bx + std::cos(a) * s * 0.07, by + std::sin(a) * s * 0.07, s * 0.065);
      c.fillInk(petals[i], c.outline() * 0.5);
    }
    c.circle(bx, by, s * 0.05);
    c.fill(pal::yellow.shade(0.9));
  }
  (void)cr;
}

void drawBanknote(const Canvas& c, double x, double y, double w, double h) {
  c.roundRect(x, y, w, h, h * 0.12);
  c.fillInk(hex(0x8fcf7a));
  c.roundRect(x + w * 0.08, y + h * 0.15, w * 0.84, h * 0.7, h * 0.1);
  // The lower limit keeps the border visible on small notes: a height of 10 would otherwise give a
  // line of 0.6.
  c.stroke(hex(0x4f8f3f), std::max(1.0, h * 0.06));
  c.ellipse(x + w / 2, y + h / 2, h * 0.28, h * 0.3);
  c.fillInk(hex(0xc5eab5), std::max(1.0, h * 0.05));
  c.circle(x + w * 0.2, y + h * 0.5, h * 0.1);
  c.fill(hex(0x4f8f3f));
  c.circle(x + w * 0.8, y + h * 0.5, h * 0.1);
  c.fill(hex(0x4f8f3f));
}

void drawBottleShape(const Canvas& c, double x, double y, double w, double h, bool full) {
  cairo_t* cr = c.cr();
  double neckW = w * 0.36;
  double cx = x + w / 2;
  cairo_move_to(cr, cx - neckW / 2, y + h * 0.04);
  cairo_line_to(cr, cx - neckW / 2, y + h * 0.3);
  cairo_curve_to(cr, x, y + h * 0.38, x, y + h * 0.4, x, y + h * 0.48);
  cairo_line_to(cr, x, y + h * 0.92);
  cairo_curve_to(cr, x, y + h, x + w, y + h, x + w, y + h * 0.92);
  cairo_line_to(cr, x + w, y + h * 0.48);
  // Mirrors the left shoulder. The curve is traced upwards here, so its two control points come in
  // the opposite order.
  cairo_curve_to(cr, x + w, y + h * 0.4, x + w, y + h * 0.38, cx + neckW / 2, y + h * 0.3);
  cairo_line_to(cr, cx + neckW / 2, y + h * 0.04);
  cairo_close_path(cr);
  Color glass = full ? hex(0x4fa86a) : hex(0xbfe3d0, 0.85);
  c.fillInk(glass);
  if (full) {
    c.rect(x + w * 0.12, y + h * 0.55, w * 0.76, h * 0.24);
    c.fillInk(pal::cream, c.outline() * 0.6);
    c.rect(x + w * 0.3, y + h * 0.6, w * 0.4, h * 0.04);
    c.fill(pal::red);
    c.rect(x + w * 0.3, y + h * 0.7, w * 0.4, h * 0.03);
    c.fill(pal::red);
  }
  c.plainLine({{x + w * 0.22, y + h * 0.5}, {x + w * 0.22, y + h * 0.88}}, w * 0.1,
              pal::white.alpha(0.55));
  // Drawn last, the cap reaches down to 0.07 h and so hides the top edge of the neck, which starts
  // at 0.04 h.
  c.roundRect(cx - neckW * 0.65, y, neckW * 1.3, h * 0.07, h * 0.02);
  c.fillInk(full ? pal::red : pal::metal, c.outline() * 0.7);
}

void drawKeyShape(const Canvas& c, double x, double y, double w, double h) {
  double r = h * 0.42;
  double cy = y + h / 2;
  c.circle(x + r + c.outline(), cy, r);
  c.fillInk(pal::gold);
  c.circle(x + r + c.outline(), cy, r * 0.42);
  // CLEAR erases pixels to transparent, so the hole is a real opening, and it also removes
  // anything drawn there earlier. OVER has to be set again before the next shape, or that shape
  // would erase as well.
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
  cairo_fill(c.cr());
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
  c.circle(x + r + c.outline(), cy, r * 0.42);
  c.stroke(pal::ink, c.outline());
  // The shaft starts one outline inside the ring's right edge, so no gap opens between them, and
  // ends one outline short of x + w.
  double sx = x + 2 * r;
  c.rect(sx, cy - h * 0.1, w - 2 * r - c.outline(), h * 0.2);
  c.fillInk(pal::gold);
  double tx = x + w - c.outline();
  c.rect(tx - w * 0.14, cy + h * 0.08, w * 0.06, h * 0.28);
  c.fillInk(pal::gold);
  c.rect(tx - w * 0.28, cy + h * 0.08, w * 0.06, h * 0.2);
  c.fillInk(pal::gold);
  c.plainLine({{sx, cy - h * 0.03}, {tx - 2, cy - h * 0.03}}, h * 0.05, pal::cream);
}

void drawCrate(const Canvas& c, double x, double y, double w, double h) {
  double o = c.outline();
  double b = std::min(w, h) * 0.13;  // frame board width
  // Cairo centres a stroke on its path, so the inset of o / 2 keeps a line of width o within the w
  // by h box.
  c.rect(x + o / 2, y + o / 2, w - o, h - o);
  c.fillInk(pal::wood);
  // Plank lines of the panel.
  int planks = 4;
  // Starts at 1 because the frame covers the panel's edges. For a 100 by 100 crate b is 13, and
  // the grooves fall at 31.5, 50 and 68.5.
  for (int i = 1; i < planks; ++i) {
    double py = y + b + (h - 2 * b) * i / planks;
    c.plainLine({{x + b, py}, {x + w - b, py}}, o * 0.6, pal::woodDark);
  }
  // Cross brace.
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x + b, y + b);
  cairo_line_to(cr, x + b * 2.2, y + b);
  cairo_line_to(cr, x + w - b, y + h - b * 2.2);
  cairo_line_to(cr, x + w - b, y + h - b);
  cairo_line_to(cr, x + w - b * 2.2, y + h - b);
  cairo_line_to(cr, x + b, y + b * 2.2);
  cairo_close_path(cr);
  c.fillInk(pal::woodLight, o * 0.8);
  // Outer frame boards.
  for (int i = 0; i < 4; ++i) {
    // The first two boards are top and bottom; the sides come after them and overlap them at the
    // corners.
    if (i < 2)
      c.rect(x + o / 2, i == 0 ? y + o / 2 : y + h - b - o / 2, w - o, b);
    else
      c.rect(i == 2 ? x + o / 2 : x + w - b - o / 2, y + o / 2, b, h - o);
    c.fillInk(pal::woodLight.shade(0.95), o * 0.8);
  }
  // Nails.
  for (double nx : {x + b / 2 + o / 2, x + w - b / 2 - o / 2})
    for (double ny : {y + b / 2 + o / 2, y + h - b / 2 - o / 2}) {
      c.circle(nx, ny, std::max(1.0, b * 0.16));
      c.fill(pal::woodDark.shade(0.7));
    }
}

void drawPlank(const Canvas& c, double x, double y, double w, double h) {
  double o = c.outline();
  c.roundRect(x + o / 2, y + o / 2, w - o, h - o, h * 0.15);
  c.fillInk(pal::wood);
  c.plainLine({{x + h * 0.3, y + h * 0.3}, {x + w - h * 0.3, y + h * 0.3}}, o * 0.8,
              pal::woodLight);
  c.plainLine({{x + w * 0.15, y + h * 0.62}, {x + w * 0.55, y + h * 0.62}}, o * 0.6, pal::woodDark);
  c.plainLine({{x + w * 0.62, y + h * 0.5}, {x + w * 0.85, y + h * 0.5}}, o * 0.6, pal::woodDark);
  c.ellipse(x + w * 0.7, y + h * 0.68, h * 0.12, h * 0.08);
  c.fill(pal::woodDark);
  for (double nx : {x + h * 0.35, x + w - h * 0.35}) {
    c.circle(nx, y + h / 2, std::max(1.2, h * 0.08));
    c.fill(pal::metalDark);
  }
}

void drawBrickBlock(const Canvas& c, double x, double y, double w, double h) {
  double o = c.outline();
  c.roundRect(x + o / 2, y + o / 2, w - o, h - o, std::min(w, h) * 0.1);
  c.fillInk(pal::brick);
  // Two courses of bricks with mortar lines.
  double midY = y + h / 2;
  c.plainLine({{x + o, midY}, {x + w - o, midY}}, o * 0.9, pal::mortar);
  // The upper course has its joint at 0.5 w and the lower at 0.22 w and 0.78 w, so no vertical
  // joint runs through both.
  c.plainLine({{x + w * 0.5, y + o}, {x + w * 0.5, midY}}, o * 0.9, pal::mortar);
  c.plainLine({{x + w * 0.22, midY}, {x + w * 0.22, y + h - o}}, o * 0.9, pal::mortar);
  c.plainLine({{x + w * 0.78, midY}, {x + w * 0.78, y + h - o}}, o * 0.9, pal::mortar);
  c.plainLine({{x + w * 0.12, y + h * 0.16}, {x + w * 0.4, y + h * 0.16}}, o * 0.7,
              pal::brickLight);
  c.plainLine({{x + w * 0.6, y + h * 0.16}, {x + w * 0.86, y + h * 0.16}}, o * 0.7,
              pal::brickLight);
  c.plainLine({{x + w * 0.3, y + h * 0.66}, {x + w * 0.7, y + h * 0.66}}, o * 0.7, pal::brickLight);
}

void drawSteelBox(const Canvas& c, double x, double y, double w, double h) {
  double o = c.outline();
  c.roundRect(x + o / 2, y + o / 2, w - o, h - o, std::min(w, h) * 0.06);
  c.fillInk(pal::metal);
  double b = std::min(w, h) * 0.14;
  c.roundRect(x + b, y + b, w - 2 * b, h - 2 * b, b * 0.3);
  c.fillInk(pal::metalLight, o * 0.8);
  c.plainLine({{x + b * 1.5, y + h * 0.42}, {x + w - b * 1.5, y + h * 0.42}}, o, pal::metal);
  c.plainLine({{x + b * 1.5, y + h * 0.58}, {x + w - b * 1.5, y + h * 0.58}}, o, pal::metal);
  for (double nx : {x + b / 2 + o / 2, x + w - b / 2 - o / 2})
    for (double ny : {y + b / 2 + o / 2, y + h - b / 2 - o / 2}) {
      c.circle(nx, ny, b * 0.22);
      c.fillInk(pal::metalDark, o * 0.5);
    }
  // Hazard stripe.
  cairo_t* cr = c.cr();
  // The clip stays in force until the saved state returns; without this, later drawing by the
  // caller would be confined to the stripe's band.
  Saved keep(c);
  c.rect(x + b, y + h * 0.45, w - 2 * b, h * 0.1);
  cairo_clip(cr);
  // At h = 100 the slanted bars are 4 wide and repeat every 12. They run past the panel on both
  // sides and the clip trims them. The step depends on h, which must be above 0 for the loop to
  // end.
  for (double sx = x; sx < x + w; sx += h * 0.12) {
    c.poly({{sx, y + h * 0.55},
            {sx + h * 0.06, y + h * 0.45},
            {sx + h * 0.1, y + h * 0.45},
            {sx + h * 0.04, y + h * 0.55}});
    c.fill(pal::yellow);
  }
}

// The phase counts in turns, so 0 and 1 give the same picture and an animation can loop. Heights
// are squashed to 0.35, which makes the circle look like a tilted orbit: with phase 0.25 and
// radius 20, the first star sits 7 below the centre.
void drawDizzyStars(const Canvas& c, double cx, double cy, double radius, double phase) {
  cairo_t* cr = c.cr();
  for (int k = 0; k < 3; ++k) {
    double a = 2 * M_PI * (phase + k / 3.0);
    double sx = cx + std::cos(a) * radius, sy = cy + std::sin(a) * radius * 0.35;
    double s = radius * 0.28;
    for (int i = 0; i < 10; ++i) {
      double aa = -M_PI / 2 + i * M_PI / 5;
      double rr = (i % 2 == 0) ? s : s * 0.45;
      double px = sx + std::cos(aa) * rr, py = sy + std::sin(aa) * rr;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    c.fillInk(pal::yellow, c.outline() * 0.6);
  }
}

}  // namespace assetgen
