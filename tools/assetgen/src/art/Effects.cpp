// Fire, explosions, cloud puffs, electric sparks and the foam spray.
#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "art/ArtRegistry.h"
#include "art/Palette.h"

namespace assetgen {

namespace {

// Quadratic ease-out: fast at first, then settling, so ease(0.5) is 0.75. The clamp lets callers
// pass a ratio such as p / 0.45 that runs past 1; the result then holds at 1.
double ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t);
}

// One flame tongue: a teardrop from a base width up to a flickering tip.
void tonguePath(const Canvas& c, double x, double base, double width, double height, double sway) {
  cairo_t* cr = c.cr();
  double tipX = x + sway, tipY = base - height;
  cairo_move_to(cr, x - width / 2, base);
  cairo_curve_to(cr, x - width * 0.6, base - height * 0.45, tipX - width * 0.15,
                 tipY + height * 0.3, tipX, tipY);
  cairo_curve_to(cr, tipX + width * 0.15, tipY + height * 0.3, x + width * 0.6,
                 base - height * 0.45, x + width / 2, base);
  cairo_curve_to(cr, x + width * 0.3, base + width * 0.2, x - width * 0.3, base + width * 0.2,
                 x - width / 2, base);
  cairo_close_path(cr);
}

void fire(Canvas& c, const Frame& f) {
  double t = f.loop();
  double w = c.w(), h = c.h();
  double base = h - 14;
  // Oscillates between 0 and 1. m must stay a whole number of cycles so that t = 0 and t = 1 give
  // the same value and the loop closes without a jump; k only shifts the phase.
  auto flick = [t](int k, int m) { return std::sin(2 * M_PI * (m * t + k * 0.37)) * 0.5 + 0.5; };
  c.glow(w / 2, base - 40, w * 0.55, pal::orange.alpha(0.35));
  const int n = 5;
  for (int layer = 0; layer < 3; ++layer) {
    const Color col = layer == 0 ? pal::red : (layer == 1 ? pal::orange : pal::yellow);
    double scale = layer == 0 ? 1.0 : (layer == 1 ? 0.75 : 0.48);
    // The outer layer is outlined as one silhouette: all rims first, then all fills.
    for (int pass = layer == 0 ? 0 : 1; pass < 2; ++pass) {
      for (int k = 0; k < n; ++k) {
        double x = w / 2 + (k - (n - 1) / 2.0) * w * 0.15 * scale;
        // Favours the middle tongue: for k = 2 this is 1, for the outermost k = 0 and k = 4 it is
        // 1 - 2 / 5 = 0.6, which gives the fire its peaked outline.
        double centre = 1 - std::fabs(k - (n - 1) / 2.0) / n;
        double height =
            (h * 0.42 + h * 0.35 * centre) * scale * (0.75 + 0.35 * flick(k + layer, 1 + k % 3));
        double sway = 10 * scale * std::sin(2 * M_PI * (2 * t + k * 0.23 + layer * 0.1));
        tonguePath(c, x, base, w * 0.3 * scale, height, sway);
        // Half of the doubled stroke falls inside the shape, where the later fills cover it. One
        // outline width remains around the joined tongues, with no ink lines between them.
        if (pass == 0)
          c.stroke(pal::ink, c.outline() * 2);
        else
          c.fill(col);
      }
    }
  }
  // Embers rising.
  for (int k = 0; k < 6; ++k) {
    // Six embers share one path cycle at offsets of a sixth. Each wraps from 1 to 0 just as its
    // alpha, 1 - ph, reaches zero, so the jump back to the bottom is not visible.
    double ph = std::fmod(t + k / 6.0, 1.0);
    double ex = w / 2 + std::sin(k * 2.1 + ph * 6) * w * 0.3;
    double ey = base - h * 0.3 - ph * h * 0.6;
    c.circle(ex, ey, 2.5 * (1 - ph) + 1);
    c.fill(pal::yellow.alpha(1 - ph));
  }
  // Logs.
  c.roundRect(w * 0.18, base - 4, w * 0.64, 12, 5);
  c.fillInk(pal::woodDark);
}

// Explosion: grows quickly, turns to smoke and fades away; the last frame is
// empty so nothing is left behind on screen.
void explosion(Canvas& c, const Frame& f, std::uint64_t seed, bool metal) {
  double p = f.progress();
  // Must stay ahead of cairo_push_group, otherwise the group would be left open with no matching
  // pop.
  if (f.n == f.last) return;
  double w = c.w(), h = c.h();
  double cx = w / 2, cy = h / 2;
  double maxR = std::min(w, h) * 0.42;
  double grow = ease(p / 0.45);
  // Stays at 1 until p = 0.55, after growth has finished at 0.45, then falls linearly; p = 0.775
  // gives 0.5.
  double fade = 1 - std::clamp((p - 0.55) / 0.45, 0.0, 1.0);
  // Used for the debris alone. The seed is the same in every frame, so each piece keeps its angle
  // and speed and appears to travel rather than jump about.
  Rng rng(seed);
  // Drawn opaque into a group, then faded out as a whole.
  cairo_push_group(c.cr());
  // Shock ring.
  if (p < 0.5) {
    // The ring widens from 0.3 to 1.05 of maxR while its alpha drops to zero at p = 0.5, so ending
    // the branch there causes no visible pop.
    c.circle(cx, cy, maxR * (0.3 + 1.4 * p));
    c.stroke(pal::white.alpha(0.7 * (1 - p * 2)), 6 * (1 - p * 2) + 1);
  }
  // Billows: the outer layer is outlined as one cloud, the inner ones are flat.
  double grow0 = 0.25 + 0.75 * grow;
  const int n = 11;
  for (int layer = 0; layer < 3; ++layer) {
    Color hot = layer == 0 ? pal::red : (layer == 1 ? pal::orange : pal::yellow);
    Color smoke = layer == 0 ? pal::greyDark : pal::grey;
    // Fire turns to smoke between p = 0.25 and p = 0.75; at p = 0.5 the colour is an even mix.
    Color col = hot.mix(smoke, std::clamp((p - 0.25) / 0.5, 0.0, 1.0));
    for (int pass = layer == 0 ? 0 : 1; pass < 2; ++pass) {
      // Restarted for each pass so that the outline circles and the fill circles get identical
      // angles and radii. Sharing one generator across passes would pull the rims away from the
      // fills. The layer term gives each layer its own shape.
      Rng jitter(seed + 17 * layer);
      for (int k = 0; k < n; ++k) {
        double a = k * 2 * M_PI / n + jitter.range(-0.2, 0.2) + layer * 0.4;
        double dist = maxR * grow0 * (layer == 0 ? 0.62 : (layer == 1 ? 0.42 : 0.18));
        double r = maxR * (0.12 + 0.3 * grow0) * (layer == 0 ? 0.9 : (layer == 1 ? 0.8 : 0.7)) *
                   jitter.range(0.8, 1.2);
        // Canvas y grows downwards, so the negative offset lifts the smoke as p increases.
        double rise = -maxR * 0.35 * p;
        c.circle(cx + std::cos(a) * dist, cy + std::sin(a) * dist * 0.8 + rise, r);
        if (pass == 0)
          c.stroke(pal::ink, c.outline() * 2);
        else
          c.fill(col);
      }
    }
  }
  if (p < 0.3) c.glow(cx, cy, maxR * (0.4 + grow * 0.4), pal::white.alpha(0.9 * (1 - p / 0.3)));
  // Debris.
  for (int k = 0; k < 9 && p > 0.05; ++k) {
    double a = rng.range(0, 2 * M_PI);
    double speed = rng.range(0.6, 1.1);
    double d = maxR * 1.15 * speed * ease(p / 0.8);
    // Outward travel eases to a stop at p = 0.8, while the p * p term keeps pulling the piece down
    // like gravity.
    double dx = cx + std::cos(a) * d, dy = cy + std::sin(a) * d + maxR * 0.6 * p * p;
    double s = metal ? 5 : 4;
    Saved keep(c);
    cairo_translate(c.cr(), dx, dy);
    cairo_rotate(c.cr(), a + p * 8);
    c.rect(-s, -s * 0.6, 2 * s, 1.2 * s);
    c.fillInk(metal ? pal::metalDark : pal::woodDark, c.outline() * 0.6);
  }
  cairo_pop_group_to_source(c.cr());
  cairo_paint_with_alpha(c.cr(), fade);
}

void cloudPuff(Canvas& c, const Frame& f) {
  double p = f.progress();
  if (f.n == f.last) return;
  double w = c.w(), h = c.h();
  double spread = ease(p);
  // The exponent holds the puff nearly solid early on: at p = 0.5 alpha is still about 0.67. It is
  // applied to the whole group, so overlapping circles do not show through one another.
  double alpha = 1 - std::pow(p, 1.6);
  cairo_push_group(c.cr());
  const int n = 7;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < n; ++k) {
      double a = k * 2 * M_PI / n + 0.3;
      double d = w * (0.12 + 0.26 * spread);
      double r = w * (0.2 - 0.12 * p);
      c.circle(w / 2 + std::cos(a) * d, h / 2 + std::sin(a) * d * 0.8 - 6 * p, r);
      if (pass == 0)
        c.stroke(pal::ink.alpha(0.8), c.outline() * 2);
      else
        c.fill(pal::white);
    }
  // Fills the gap that opens in the middle as the ring of puffs spreads, and shrinks away with the
  // rest.
  c.circle(w / 2, h / 2, w * 0.22 * (1 - p));
  c.fill(pal::white);
  // Sparkles.
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + p * 2;
    double d = w * (0.2 + 0.3 * spread);
    double sx = w / 2 + std::cos(a) * d, sy = h / 2 + std::sin(a) * d;
    double s = 4 * (1 - p);
    c.plainLine({{sx - s, sy}, {sx + s, sy}}, 1.5, pal::yellow);
    c.plainLine({{sx, sy - s}, {sx, sy + s}}, 1.5, pal::yellow);
  }
  cairo_pop_group_to_source(c.cr());
  cairo_paint_with_alpha(c.cr(), alpha);
}

void sparks(Canvas& c, const Frame& f) {
  double w = c.w(), h = c.h();
  double cx = w / 2, cy = h / 2;
  double t = f.loop();
  // The frame number is part of the seed, so the bolts leap to new positions every frame, yet
  // drawing the same frame again gives the same picture.
  Rng rng(0x5e11 + f.n * 7919);
  double pulse = 0.6 + 0.4 * std::sin(2 * M_PI * 4 * t);
  c.glow(cx, cy, w * 0.4, pal::blueLight.alpha(0.6 * pulse));
  cairo_t* cr = c.cr();
  const int bolts = 9;
  for (int b = 0; b < bolts; ++b) {
    double a = b * 2 * M_PI / bolts + rng.range(-0.3, 0.3);
    double r0 = w * 0.08, r1 = w * rng.range(0.3, 0.48);
    int segs = 6;
    double px = cx + std::cos(a) * r0, py = cy + std::sin(a) * r0;
    for (int pass = 0; pass < 2; ++pass) {
      // A separate generator, restarted per pass, makes the thin white core follow exactly the
      // same zigzag as the wide blue stroke beneath it. It also leaves the sequence of rng
      // undisturbed.
      Rng path(0xb017 + f.n * 131 + b);
      cairo_move_to(cr, px, py);
      for (int s = 1; s <= segs; ++s) {
        double rr = r0 + (r1 - r0) * s / segs;
        double aa = a + path.range(-0.25, 0.25);
        cairo_line_to(cr, cx + std::cos(aa) * rr, cy + std::sin(aa) * rr);
      }
      if (pass == 0)
        c.stroke(pal::blue.alpha(0.9), 16);
      else
        c.stroke(pal::white, 6);
    }
    double ex = cx + std::cos(a) * r1, ey = cy + std::sin(a) * r1;
    c.glow(ex, ey, 26, pal::yellow.alpha(0.9));
  }
  for (int k = 0; k < 14; ++k) {
    double a = rng.range(0, 2 * M_PI), d = rng.range(w * 0.1, w * 0.45);
    c.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, rng.range(4, 8));
    c.fill(pal::yellow.alpha(0.9));
  }
}

void foamSpray(Canvas& c, const Frame& f) {
  double p = f.progress();
  if (f.n == f.last) return;
  double nozzleX = 60, nozzleY = 200;
  double reach = 430 * ease(p / 0.35);
  // Full strength until p = 0.7, then down to nothing at p = 0.98, just before the end of the
  // animation.
  double fade = 1 - std::clamp((p - 0.7) / 0.28, 0.0, 1.0);
  cairo_push_group(c.cr());
  // Dense jet at the nozzle.
  if (p < 0.85) {
    c.poly({{nozzleX - 4, nozzleY - 6},
            {nozzleX + 70, nozzleY - 22},
            {nozzleX + 70, nozzleY + 16},
            {nozzleX - 4, nozzleY + 6}});
    c.fill(pal::white);
  }
  const int n = 70;
  // Three complete passes, rims, bodies, then highlights, make the blobs merge into one outlined
  // mass instead of separate circles.
  for (int pass = 0; pass < 3; ++pass) {
    // The same seed in every pass and frame gives blob k a fixed u, spreadY and size. The three
    // draws below must keep their order and number in all passes, or the layers would no longer
    // line up.
    Rng rng(0xf0a3);
    for (int k = 0; k < n; ++k) {
      double u = rng.uniform();
      double spreadY = rng.signedUnit();
      double size = rng.range(7, 16);
      // Position along the jet from 0 at the nozzle to 1 at full reach, wrapping to feed the
      // stream: u = 0.5 at p = 0.5 gives 1.3, so the blob is on its second trip at 0.3.
      double drift = std::fmod(u + p * 1.6, 1.0);
      double x = nozzleX + drift * reach;
      double cone = 6 + drift * 70;
      // The sine term arches the stream upwards and the squared term makes it sag: the centre line
      // is 20.5 px above the nozzle at drift 0.5 and 18 px below it at drift 1.
      double y = nozzleY + spreadY * cone * 0.6 - 25 * std::sin(drift * M_PI) + 18 * drift * drift;
      double r = size * (0.5 + drift);
      if (pass == 0) {
        c.circle(x, y, r);
        c.stroke(pal::ink.alpha(0.7), c.outline() * 2);
      } else if (pass == 1) {
        c.circle(x, y, r);
        c.fill(pal::foam);
      } else {
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.3);
        c.fill(pal::white);
      }
    }
  }
  cairo_pop_group_to_source(c.cr());
  cairo_paint_with_alpha(c.cr(), fade);
}

}  // namespace

void registerEffects(ArtRegistry& reg) {
  reg.add("fire1", fire, 1, 29);
  // The lambdas fix the seed and the debris kind, so one routine serves two blasts with different
  // shapes, wooden chips here and metal ones in the next.
  reg.add(
      "level2/baoza1", [](Canvas& c, const Frame& f) { explosion(c, f, 0xba02a1, false); }, 1, 16);
  reg.add(
      "level6/feiji_baoza", [](Canvas& c, const Frame& f) { explosion(c, f, 0xfe1b0a, true); }, 1,
      11);
  reg.add("cloud_disappear", cloudPuff, 1, 13);
  reg.add("level5/cudian", sparks, 1, 48);
  reg.add("level2/pengwu", foamSpray, 1, 37);
}

}  // namespace assetgen
