// The story intro's thugs and the ending's closing pictures.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Two mirrored curves join the lower tip to the notch. With s = 10 the tip is at y + 10 and the
// notch at y - 6.
void heart(const Canvas& c, double x, double y, double s, const Color& col) {
  cairo_t* cr = c.cr();
  cairo_move_to(cr, x, y + s);
  cairo_curve_to(cr, x - 2 * s, y - s * 0.2, x - s, y - 1.6 * s, x, y - 0.6 * s);
  cairo_curve_to(cr, x + s, y - 1.6 * s, x + 2 * s, y - s * 0.2, x, y + s);
  c.fillInk(col, c.outline() * 0.8);
}

void badmanWalking(Canvas& c, const Frame& f) {
  Pose p = walkPose(f.loop());
  p.eyes = Pose::Eyes::Angry;
  p.mouth = Pose::Mouth::Grin;
  // The same changes to thugLook are made in badmanCarrying; keep the two sets equal so that he
  // remains the same man in both animations.
  Look l = thugLook();
  l.coat = pal::ink.shade(1.6);
  l.mask = false;
  l.sunglasses = true;
  l.stripes = false;
  l.shirt = pal::redDark;
  drawFigure(c, c.w() * 0.5, c.h() - 6, 136, -1, l, p);
}

void badmanCarrying(Canvas& c, const Frame& f) {
  double t = f.loop();
  Pose p = walkPose(t);
  p.armF = 1.4;
  p.elbowF = 1.2;
  p.mouth = Pose::Mouth::Grin;
  p.eyes = Pose::Eyes::Angry;
  Look l = thugLook();
  l.coat = pal::ink.shade(1.6);
  l.mask = false;
  l.sunglasses = true;
  l.stripes = false;
  l.shirt = pal::redDark;
  double footX = 95, ground = c.h() - 6;
  // Lifts the girl by up to 2 px twice per loop, at t = 0.25 and 0.75, and returns to 0 at both
  // ends so the loop does not jump.
  double bob = 2 * std::fabs(std::sin(2 * M_PI * t));
  // The girl over his shoulder, kicking, drawn behind his front arm.
  Pose g = standPose();
  // The legs swing in opposite directions, two full kicks per loop: at t = 0.125 the thighs are at
  // 0.3 and -0.3.
  g.thighF = 0.3 * std::sin(4 * M_PI * t);
  g.thighB = -0.3 * std::sin(4 * M_PI * t);
  g.kneeF = 0.5;
  g.kneeB = 0.5;
  g.armF = 2.6 + 0.3 * std::sin(4 * M_PI * t);
  g.armB = 2.9;
  g.mouth = Pose::Mouth::Open;
  g.eyes = Pose::Eyes::Wide;
  FigureStyle gs;
  gs.autoGround = false;
  drawFigure(c, footX + 58, ground - 104 - bob, 112, -1, girlLook(), g, gs, -M_PI / 2 + 0.2);
  drawFigure(c, footX, ground, 136, 1, l, p);
}

// The four closing pictures, each a framed scene of the hero and the girl.
void ending(Canvas& c, const Frame& f) {
  double w = c.w(), h = c.h();
  int n = std::clamp(f.n, 1, 4);
  c.roundRect(3, 3, w - 6, h - 6, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  // Runs 0, 1/3, 2/3, 1 over the four pictures and shifts the top of the sky from blue (0.55,
  // 0.75, 0.95) to a warm red (0.95, 0.55, 0.5).
  double warm = (n - 1) / 3.0;
  cairo_pattern_add_color_stop_rgb(p, 0, 0.55 + 0.4 * warm, 0.75 - 0.2 * warm, 0.95 - 0.45 * warm);
  cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.9, 0.7);
  cairo_set_source(c.cr(), p);
  // Keeps the rounded path so that the stroke below can draw the border on it.
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
  c.stroke(pal::ink, 4);
  // The border, 4 px wide on a path 3 px in, covers 1 to 5 px. Clipping at 5 px after it is
  // stroked keeps the scene from painting over it.
  Saved clip(c);
  c.roundRect(5, 5, w - 10, h - 10, 14);
  cairo_clip(c.cr());
  c.circle(w * 0.5, h * 0.78, 70 + 10 * n);
  c.fill(pal::yellow.alpha(0.5));
  c.rect(0, h * 0.8, w, h * 0.2);
  c.fillInk(pal::grass);
  double ground = h * 0.86;
  // The pair closes in from picture to picture, each standing half the gap from the middle: 85 px,
  // then 45, then 17.
  double gap = (n == 1) ? 170 : (n == 2) ? 90 : 34;
  Pose hero = n == 1 ? walkPose(0.2) : standPose();
  hero.mouth = Pose::Mouth::Grin;
  Pose girl = standPose();
  girl.mouth = n == 1 ? Pose::Mouth::Open : Pose::Mouth::Smile;
  // The conditions build up: arms reach out from picture 2, eyes close and a heart appears from 3,
  // and 4 adds small hearts. Only the flowers belong to a single picture.
  if (n >= 2) {
    hero.armF = 1.2;
    hero.elbowF = 0.4;
    girl.armF = 1.2;
    girl.elbowF = 0.4;
  }
  if (n >= 3) {
    hero.eyes = Pose::Eyes::Closed;
    girl.eyes = Pose::Eyes::Closed;
  }
  FigureStyle hs;
  if (n == 2) hs.held = Held::Flowers;
  drawFigure(c, w / 2 - gap / 2, ground, 150, 1, spyLook(), hero, hs);
  drawFigure(c, w / 2 + gap / 2, ground, 140, -1, girlLook(), girl);
  if (n >= 3) {
    heart(c, w / 2, h * 0.16, n == 3 ? 16 : 24, pal::red);
  }
  if (n == 4) {
    heart(c, w * 0.25, h * 0.25, 10, pal::pink);
    heart(c, w * 0.78, h * 0.2, 12, pal::pink);
    heart(c, w * 0.86, h * 0.45, 8, pal::red);
    heart(c, w * 0.14, h * 0.5, 9, pal::red);
  }
}

}  // namespace

void registerStory(ArtRegistry& reg) {
  reg.add("level_start/badman1", badmanWalking, 1, 12);
  reg.add("level_start/badman2", badmanCarrying, 1, 12);
  // The range 1 to 4 matches the clamp in ending; a higher frame number would repeat the fourth
  // picture.
  reg.add("level21", ending, 1, 4);
}

}  // namespace assetgen
