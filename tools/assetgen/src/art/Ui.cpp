// Buttons, joystick, crosshair, pointing hand, banners, captions and the icon.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"

namespace assetgen {

namespace {

// A glossy round button face filling the canvas.
void buttonFace(const Canvas& c, const Color& col) {
  double w = c.w(), h = c.h(), o = c.outline();
  double r = std::min(w, h) / 2 - o;
  c.circle(w / 2, h / 2 + 1.5, r);
  c.fill(col.shade(0.6));
  c.circle(w / 2, h / 2, r - 1);
  c.fillInk(col, o);
  c.ellipse(w / 2, h * 0.34, r * 0.62, r * 0.3);
  c.fill(pal::white.alpha(0.35));
}

void backArrow(const Canvas& c) {
  double w = c.w(), h = c.h();
  c.poly({{w * 0.22, h * 0.5},
          {w * 0.5, h * 0.25},
          {w * 0.5, h * 0.4},
          {w * 0.76, h * 0.4},
          {w * 0.76, h * 0.6},
          {w * 0.5, h * 0.6},
          {w * 0.5, h * 0.75}});
  c.fillInk(pal::white);
}

void playTriangle(const Canvas& c) {
  double w = c.w(), h = c.h();
  c.poly({{w * 0.38, h * 0.27}, {w * 0.76, h * 0.5}, {w * 0.38, h * 0.73}});
  c.fillInk(pal::white);
}

void bulb(const Canvas& c) {
  double w = c.w(), h = c.h();
  cairo_t* cr = c.cr();
  double cx = w / 2, cy = h * 0.42, r = w * 0.2;
  cairo_arc(cr, cx, cy, r, M_PI * 0.8, M_PI * 2.2);
  cairo_line_to(cr, cx + r * 0.45, h * 0.68);
  cairo_line_to(cr, cx - r * 0.45, h * 0.68);
  cairo_close_path(cr);
  c.fillInk(pal::cream);
  c.rect(cx - r * 0.45, h * 0.68, r * 0.9, h * 0.1);
  c.fillInk(pal::metal, c.outline() * 0.7);
  c.plainLine({{cx - r * 0.3, cy + r * 0.1}, {cx, cy + r * 0.5}, {cx + r * 0.3, cy + r * 0.1}}, 1.4,
              pal::orange);
  c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.18);
  c.fill(pal::white);
}

void joystick(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  double r = std::min(w, h) / 2 - o;
  c.circle(w / 2, h / 2, r);
  c.fillInk(pal::ink.shade(2.2).alpha(0.75), o);
  c.circle(w / 2, h / 2, r * 0.82);
  c.stroke(pal::white.alpha(0.35), 2);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    double ax = w / 2 + std::cos(a) * r * 0.66, ay = h / 2 + std::sin(a) * r * 0.66;
    double s = r * 0.16;
    Pt tip{ax + std::cos(a) * s, ay + std::sin(a) * s};
    Pt l{ax - std::sin(a) * s - std::cos(a) * s * 0.3,
         ay + std::cos(a) * s - std::sin(a) * s * 0.3};
    Pt rr{ax + std::sin(a) * s - std::cos(a) * s * 0.3,
          ay - std::cos(a) * s - std::sin(a) * s * 0.3};
    c.poly({tip, l, rr});
    c.fillInk(pal::yellow, o * 0.7);
  }
  c.circle(w / 2, h / 2 + 2, r * 0.32);
  c.fill(pal::ink.alpha(0.5));
  c.circle(w / 2, h / 2, r * 0.3);
  c.fillInk(pal::red);
  c.ellipse(w / 2 - r * 0.08, h / 2 - r * 0.12, r * 0.14, r * 0.08);
  c.fill(pal::white.alpha(0.6));
}

void crosshair(Canvas& c) {
  double w = c.w(), h = c.h();
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
  for (int pass = 0; pass < 2; ++pass) {
    Color col = pass == 0 ? pal::ink : pal::red;
    double lw = pass == 0 ? 6.5 : 3.5;
    c.circle(cx, cy, r);
    c.stroke(col, lw);
    c.circle(cx, cy, r * 0.45);
    c.stroke(col, lw * 0.8);
    c.plainLine({{cx - r * 1.3, cy}, {cx - r * 0.25, cy}}, lw, col);
    c.plainLine({{cx + r * 0.25, cy}, {cx + r * 1.3, cy}}, lw, col);
    c.plainLine({{cx, cy - r * 1.3}, {cx, cy - r * 0.25}}, lw, col);
    c.plainLine({{cx, cy + r * 0.25}, {cx, cy + r * 1.3}}, lw, col);
  }
  c.circle(cx, cy, 3);
  c.fill(pal::red);
}

void pointingHand(Canvas& c, const Frame& f) {
  // A bare hand pointing straight down with its index finger, bobbing
  // between the frames: skin against the hero's white shirt, a thick dark rim
  // and a drop shadow, so it reads as a hand, never as part of his clothes.
  double w = c.w();
  double dy = f.n == 1 ? 0 : 5;
  Saved keep(c);
  cairo_translate(c.cr(), 0, dy);
  double o = c.outline() * 1.5;
  // Shadow, offset down and right.
  c.roundRect(w * 0.42, 22, w * 0.22, 30, w * 0.11);
  c.fill(pal::ink.alpha(0.3));
  // Sleeve and cuff.
  c.roundRect(w * 0.2, 0, w * 0.6, 10, 3);
  c.fillInk(pal::blue, o);
  // The back of the hand with three folded fingers.
  c.roundRect(w * 0.16, 8, w * 0.68, 22, 8);
  c.fillInk(pal::skin, o);
  for (int k = 0; k < 3; ++k) {
    double x = w * (0.52 + k * 0.1);
    c.plainLine({{x, 20}, {x, 28}}, 1.8, pal::skinShade.shade(0.7));
  }
  // Thumb along the side.
  c.ellipse(w * 0.2, 22, w * 0.1, 8);
  c.fillInk(pal::skin, o);
  // The index finger, long and pointing, with its nail.
  c.roundRect(w * 0.3, 20, w * 0.22, 33, w * 0.11);
  c.fillInk(pal::skin, o);
  c.roundRect(w * 0.34, 43, w * 0.14, 7, 3);
  c.fill(pal::white.alpha(0.6));
}

// A curved arrow going round, for "play this level again".
void restartArrow(const Canvas& c) {
  double w = c.w(), h = c.h();
  double cx = w / 2, cy = h / 2 + 1, r = w * 0.2;
  cairo_t* cr = c.cr();
  for (int pass = 0; pass < 2; ++pass) {
    cairo_arc(cr, cx, cy, r, -M_PI * 0.35, M_PI * 1.45);
    c.stroke(pass == 0 ? pal::ink : pal::white, pass == 0 ? 8 : 4.5);
  }
  double ax = cx + r * std::cos(-M_PI * 0.35), ay = cy + r * std::sin(-M_PI * 0.35);
  c.poly({{ax - 7, ay - 5}, {ax + 6, ay - 6}, {ax + 1, ay + 7}});
  c.fillInk(pal::white, 1.6);
}

// An open eye, for "show me".
void eye(const Canvas& c) {
  double w = c.w(), h = c.h();
  cairo_t* cr = c.cr();
  double cx = w / 2, cy = h / 2;
  cairo_move_to(cr, w * 0.2, cy);
  cairo_curve_to(cr, w * 0.35, h * 0.25, w * 0.65, h * 0.25, w * 0.8, cy);
  cairo_curve_to(cr, w * 0.65, h * 0.75, w * 0.35, h * 0.75, w * 0.2, cy);
  cairo_close_path(cr);
  c.fillInk(pal::white, 2);
  c.circle(cx, cy, w * 0.11);
  c.fillInk(pal::blue, 1.5);
  c.circle(cx, cy, w * 0.05);
  c.fill(pal::ink);
  c.circle(cx - w * 0.04, cy - w * 0.04, w * 0.025);
  c.fill(pal::white);
}

// A five-pointed gold star: the mark of a level already won.
void wonStar(const Canvas& c) {
  double w = c.w(), h = c.h();
  double cx = w / 2, cy = h / 2 + 1, outer = w / 2 - 2.5, inner = outer * 0.45;
  cairo_t* cr = c.cr();
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5;
    double r = (k % 2 == 0) ? outer : inner;
    if (k == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  c.fillInk(pal::gold, 2);
  c.circle(cx - outer * 0.2, cy - outer * 0.25, outer * 0.15);
  c.fill(pal::white.alpha(0.7));
}

// A glowing rounded frame with a clear middle, stretched round whatever a
// hint points at: bright enough to see on any background, and plainly not
// part of the level.
void hintGlow(Canvas& c) {
  double w = c.w(), h = c.h();
  for (int k = 0; k < 6; ++k) {
    double inset = 3 + k * 2.5;
    c.roundRect(inset, inset, w - 2 * inset, h - 2 * inset, 22 - k * 2.5);
    c.stroke(pal::yellow.alpha(0.2 + 0.1 * k), 4);
  }
  c.roundRect(18, 18, w - 36, h - 36, 10);
  c.stroke(pal::ink.alpha(0.85), 8);
  c.roundRect(18, 18, w - 36, h - 36, 10);
  c.stroke(pal::yellow.shade(1.3), 4.5);
}

// The label over a level that plays itself.
void demoBanner(Canvas& c) {
  double w = c.w(), h = c.h();
  c.roundRect(3, 3, w - 6, h - 6, h / 2 - 3);
  c.fillInk(pal::redDark.alpha(0.92), 3);
  c.circle(h * 0.55, h / 2, h * 0.16);
  c.fill(pal::red.shade(1.4));
  c.caption("demo", w * 0.56, h / 2, h * 0.5, pal::white, 4);
}

void banner(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  cairo_t* cr = c.cr();
  // Ribbon tails.
  for (int side = 0; side < 2; ++side) {
    double x0 = side == 0 ? o : w - o, x1 = side == 0 ? w * 0.12 : w * 0.88;
    c.poly({{x0, h * 0.3},
            {x1, h * 0.3},
            {x1, h * 0.92},
            {x0, h * 0.92},
            {side == 0 ? x0 + w * 0.04 : x0 - w * 0.04, h * 0.61}});
    c.fillInk(pal::redDark);
  }
  c.roundRect(w * 0.07, h * 0.08, w * 0.86, h * 0.72, h * 0.12);
  c.fillInk(pal::red);
  c.roundRect(w * 0.1, h * 0.16, w * 0.8, h * 0.56, h * 0.08);
  c.stroke(pal::gold, 2.5);
  cairo_move_to(cr, w * 0.12, h * 0.22);
  cairo_line_to(cr, w * 0.88, h * 0.22);
  c.stroke(pal::white.alpha(0.3), 3);
}

void captionCard(Canvas& c, const std::string& text) {
  double w = c.w(), h = c.h();
  c.roundRect(w * 0.04, h * 0.1, w * 0.92, h * 0.8, h * 0.25);
  c.fillInk(pal::night.alpha(0.85), 3);
  c.roundRect(w * 0.07, h * 0.2, w * 0.86, h * 0.6, h * 0.18);
  c.stroke(pal::gold, 2);
  c.caption(text, w / 2, h / 2, h * 0.42, pal::yellow, 5);
}

void appIcon(Canvas& c) {
  double w = c.w(), h = c.h();
  c.roundRect(8, 8, w - 16, h - 16, 48);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.26, 0.5, 0.8);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.11, 0.13, 0.25);
  cairo_set_source(c.cr(), p);
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
  c.stroke(pal::ink, 6);
  c.circle(w / 2, h * 0.46, w * 0.34);
  c.fill(pal::yellow.alpha(0.25));
  Pose pose = standPose();
  pose.mouth = Pose::Mouth::Grin;
  // Only the head and shoulders show: a large figure cut off by the frame.
  Saved keep(c);
  c.roundRect(10, 10, w - 20, h - 20, 46);
  cairo_clip(c.cr());
  drawFigure(c, w * 0.47, h * 2.05, h * 2.2, 1, spyLook(), pose);
}

}  // namespace

void registerUi(ArtRegistry& reg) {
  reg.add("968", [](Canvas& c, const Frame&) { buttonFace(c, pal::blue); });
  reg.add("968_gray", [](Canvas& c, const Frame&) { buttonFace(c, pal::grey); });
  reg.add("968_2", [](Canvas& c, const Frame&) {
    buttonFace(c, pal::green);
    playTriangle(c);
  });
  reg.add("968_3", [](Canvas& c, const Frame&) {
    buttonFace(c, pal::orange);
    backArrow(c);
  });
  reg.add("hint", [](Canvas& c, const Frame&) {
    buttonFace(c, pal::yellow.shade(0.9));
    bulb(c);
  });
  reg.add("joystick", [](Canvas& c, const Frame&) { joystick(c); });
  reg.add("emptybtn_little", [](Canvas& c, const Frame&) { buttonFace(c, pal::metalLight); });
  reg.add("empty", [](Canvas&, const Frame&) {});
  reg.add("miaozhun", [](Canvas& c, const Frame&) { crosshair(c); });
  reg.add("hand", pointingHand, 1, 2);
  reg.add("839", [](Canvas& c, const Frame&) { banner(c); });
  reg.add("857", [](Canvas& c, const Frame&) { captionCard(c, "Rescue her!"); });
  reg.add("gameover", [](Canvas& c, const Frame&) {
    // The caption is centred over the top edge of the ending's picture: its
    // card keeps to the upper half of the canvas, above the picture and its
    // heart.
    Saved keep(c);
    cairo_translate(c.cr(), c.w() * 0.2, 0);
    cairo_scale(c.cr(), 0.6, 0.52);
    captionCard(c, "The End");
  });
  reg.add("rookwarden", [](Canvas& c, const Frame&) { appIcon(c); });
  reg.add("restart", [](Canvas& c, const Frame&) {
    buttonFace(c, pal::purple);
    restartArrow(c);
  });
  reg.add("showme", [](Canvas& c, const Frame&) {
    buttonFace(c, pal::blue);
    eye(c);
  });
  reg.add("won_star", [](Canvas& c, const Frame&) { wonStar(c); });
  reg.add("hint_glow", [](Canvas& c, const Frame&) { hintGlow(c); });
  reg.add("demo_banner", [](Canvas& c, const Frame&) { demoBanner(c); });
}

}  // namespace assetgen
