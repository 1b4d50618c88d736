// Dog, monkey, sheep and birds.
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Palette.h"

namespace assetgen {

namespace {

const Color kDogFur = hex(0xd98c3f);
const Color kMonkeyFur = hex(0x8a5a33);
const Color kMonkeyFace = hex(0xe8c097);

// One loop of the animation is one full sine cycle, so the frame after the last matches the first.
// Shapes are painted back to front: tail, legs, body, paws, then the head.
void dog(Canvas& c, const Frame& f) {
  double t = f.loop();
  double s = std::sin(2 * M_PI * t);
  double o = c.outline();
  double ground = 102;
  // Never negative, so the body lifts twice per cycle, once for each swing of the legs. It is
  // subtracted from y because y grows downwards.
  double bob = 1.5 * std::fabs(s);
  {
    // The dog stands on a ball 80 px across centred in the picture: a tall,
    // deep-chested dog fills it, so whoever stands on him stands on his back.
    Saved keep(c);
    // Stretches upwards from the ground line, which stays put: y becomes 102 + 1.45 * (y - 102),
    // so the body centre at 73 moves to about 60.
    cairo_translate(c.cr(), 0, ground);
    cairo_scale(c.cr(), 1, 1.45);
    cairo_translate(c.cr(), 0, -ground);
    // Tail wags.
    double ta = -2.2 + 0.5 * std::cos(2 * M_PI * t);
    c.inkLine({{26, 70}, {26 + std::cos(ta) * 18, 70 + std::sin(ta) * 14}}, 6, kDogFur);
    // Legs trot in pairs.
    const double lx[] = {34, 46, 66, 76};
    for (int i = 0; i < 4; ++i) {
      // Legs 0 and 2 swing against legs 1 and 3: at s = 1 the first pair moves 5 left and the
      // second 5 right. The odd pair's shade keeps the two apart where they cross.
      double sw = ((i % 2) ? s : -s) * 5;
      Color col = (i == 1 || i == 3) ? kDogFur.shade(0.85) : kDogFur;
      c.inkLine({{lx[i], 80}, {lx[i] + sw, ground - 4}}, 7, col);
    }
    c.ellipse(54, 73 - bob, 31, 17);
    c.fillInk(kDogFur, o * 0.8);
    c.ellipse(58, 82 - bob, 16, 5);
    c.fill(pal::cream);
  }
  // Paws are drawn outside the stretched block to keep their flat shape. Positions and sway must
  // match the leg loop above. A leg ends at 98, which the stretch moves to 96.2, inside the paw's
  // 95.5 to 102.5.
  const double lx[] = {34, 46, 66, 76};
  for (int i = 0; i < 4; ++i) {
    double sw = ((i % 2) ? s : -s) * 5;
    c.ellipse(lx[i] + sw + 3, ground - 3, 6, 3.5);
    c.fillInk(pal::white);
  }
  // Head, snout, ear, eye, tongue, held high over the deep chest.
  double hx = 82, hy = 36 - bob;
  // The neck goes first so that the head covers its upper end. The head's parts are placed from hx
  // and hy, and hy carries the bob, so they move together.
  c.inkLine({{68, 52 - bob}, {hx - 2, hy + 6}}, 14, kDogFur);
  c.circle(hx, hy, 15);
  c.fillInk(kDogFur);
  c.ellipse(hx + 12, hy + 5, 10, 7);
  c.fillInk(pal::cream);
  c.circle(hx + 20, hy + 2, 3.5);
  c.fill(pal::ink);
  // Runs from 3 to 5, peaking four times per loop. Moving the centre down by half of it makes the
  // tongue lengthen mostly at its lower end.
  double pant = 3 + 2 * std::fabs(std::sin(4 * M_PI * t));
  c.ellipse(hx + 14, hy + 13 + pant / 2, 4, pant);
  c.fillInk(pal::pink, o * 0.6);
  c.circle(hx + 4, hy - 4, 3);
  c.fill(pal::ink);
  c.circle(hx + 5, hy - 5, 1);
  c.fill(pal::white);
  double ea = 0.6 * std::cos(2 * M_PI * t);
  c.ellipse(hx - 8 + 2 * ea, hy + 2, 6, 12);
  c.fillInk(pal::woodDark);
  // Collar.
  c.plainLine({{hx - 10, hy + 13}, {hx + 3, hy + 15}}, 4, pal::red);
  c.circle(hx - 2, hy + 18, 2.5);
  c.fillInk(pal::gold, o * 0.5);
}

// Horizontal places follow the canvas width, but heights and most sizes are fixed pixels: the feet
// end at y 103 whatever the canvas height.
void monkey(Canvas& c) {
  double w = c.w(), o = c.outline();
  cairo_t* cr = c.cr();
  // Curly tail.
  cairo_move_to(cr, w * 0.7, 96);
  cairo_curve_to(cr, w * 1.0, 96, w * 0.98, 50, w * 0.82, 44);
  cairo_curve_to(cr, w * 0.7, 40, w * 0.7, 56, w * 0.8, 58);
  // The wider ink stroke lies under the fur stroke and shows as an edge of width o on both sides.
  // The curve is laid out again for the second stroke, and both copies must stay equal.
  c.stroke(pal::ink, 7 + 2 * o);
  cairo_move_to(cr, w * 0.7, 96);
  cairo_curve_to(cr, w * 1.0, 96, w * 0.98, 50, w * 0.82, 44);
  cairo_curve_to(cr, w * 0.7, 40, w * 0.7, 56, w * 0.8, 58);
  c.stroke(kMonkeyFur, 7);
  // Sitting body, legs, arms.
  c.ellipse(w * 0.48, 82, 22, 24);
  c.fillInk(kMonkeyFur);
  c.ellipse(w * 0.46, 86, 13, 16);
  c.fill(kMonkeyFace);
  c.inkLine({{w * 0.3, 96}, {w * 0.22, 103}}, 9, kMonkeyFur);
  c.inkLine({{w * 0.62, 96}, {w * 0.7, 103}}, 9, kMonkeyFur);
  c.inkLine({{w * 0.32, 70}, {w * 0.16, 86}, {w * 0.28, 92}}, 8, kMonkeyFur);
  c.inkLine({{w * 0.64, 70}, {w * 0.8, 80}, {w * 0.72, 90}}, 8, kMonkeyFur);
  // Head with big ears.
  double hx = w * 0.47, hy = 42;
  // Ears come before the head, which hides their inner part: an ear reaches from 12 to 30 pixels
  // off centre, the head covers 20.
  c.circle(hx - 21, hy, 9);
  c.fillInk(kMonkeyFace);
  c.circle(hx + 21, hy, 9);
  c.fillInk(kMonkeyFace);
  c.circle(hx, hy, 20);
  c.fillInk(kMonkeyFur);
  c.ellipse(hx, hy + 5, 15, 13);
  c.fill(kMonkeyFace);
  // The eye patches overlap the muzzle in the same colour and without ink, so the three merge into
  // one face.
  c.ellipse(hx - 7, hy - 4, 7, 8);
  c.fill(kMonkeyFace);
  c.ellipse(hx + 7, hy - 4, 7, 8);
  c.fill(kMonkeyFace);
  c.circle(hx - 6, hy - 3, 2.6);
  c.fill(pal::ink);
  c.circle(hx + 6, hy - 3, 2.6);
  c.fill(pal::ink);
  c.arcMouth(hx, hy + 6, 7);
}

void sheep(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  for (double x : {w * 0.3, w * 0.42, w * 0.62, w * 0.72})
    c.inkLine({{x, h * 0.6}, {x, h * 0.9}}, 5, pal::ink.shade(1.4));
  // Fleece: a ring of puffs.
  const int n = 10;
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * M_PI / n;
    c.circle(w * 0.5 + std::cos(a) * w * 0.27, h * 0.5 + std::sin(a) * h * 0.2, h * 0.14);
    c.fillInk(pal::wool, o * 0.8);
  }
  // Filled without ink, this covers the inner outlines of the puffs and leaves just the scalloped
  // outer edge.
  c.ellipse(w * 0.5, h * 0.5, w * 0.3, h * 0.22);
  c.fill(pal::wool);
  c.circle(w * 0.5, h * 0.44, h * 0.08);
  c.fill(pal::white);
  // Head.
  c.ellipse(w * 0.16, h * 0.4, h * 0.13, h * 0.16);
  c.fillInk(pal::ink.shade(1.5));
  c.ellipse(w * 0.2, h * 0.29, h * 0.07, h * 0.04);
  c.fillInk(pal::ink.shade(1.5), o * 0.6);
  c.circle(w * 0.12, h * 0.38, 2);
  c.fill(pal::white);
  c.circle(w * 0.2, h * 0.22, h * 0.07);
  c.fillInk(pal::wool, o * 0.6);
}

void bird(Canvas& c, double flap, double scale) {
  double w = c.w(), h = c.h(), o = c.outline();
  double cx = w * 0.5, cy = h * 0.55;
  Saved keep(c);
  // Moving the origin first makes the bird scale about its own centre; all shapes below are given
  // relative to it.
  cairo_translate(c.cr(), cx, cy);
  cairo_scale(c.cr(), scale, scale);
  // Far wing, body, near wing; the bird flies left.
  double wa = flap * 0.9;  // up positive
  auto wing = [&](double lift, const Color& col) {
    // The wing's root stays fixed and its tip moves: lift 0.9 puts it 27 above the centre, -0.9 as
    // far below.
    double tipX = 6, tipY = -30 * lift;
    c.poly({{-8, -4}, {14, -2}, {tipX + 10, tipY + 6}, {tipX, tipY}});
    c.fillInk(col, o);
  };
  // The far wing swings less and sits slightly off, from 0.91 to -0.71 against 0.9 to -0.9, so it
  // does not vanish behind the near one.
  wing(wa * 0.9 + 0.1, pal::blueDark);
  c.ellipse(0, 0, 22, 13);
  c.fillInk(pal::blue, o);
  c.poly({{18, -4}, {34, -10}, {30, 6}});
  c.fillInk(pal::blueDark, o);
  c.ellipse(-2, 5, 12, 6);
  c.fill(pal::blueLight);
  c.circle(-18, -6, 10);
  c.fillInk(pal::blue, o);
  c.poly({{-26, -8}, {-38, -3}, {-26, -1}});
  c.fillInk(pal::orange, o);
  c.circle(-20, -9, 3);
  c.fill(pal::white);
  c.circle(-21, -9, 1.6);
  c.fill(pal::ink);
  wing(wa, pal::blueLight.shade(0.95));
}

}  // namespace

// Keys with a range are frame directories, the others single pictures. In the six-frame bird,
// frame 1 has cosine 1 with wings up and frame 4 has -1 with wings down.
void registerAnimals(ArtRegistry& reg) {
  reg.add("dog_action", dog, 1, 10);
  reg.add("level5/houzi", [](Canvas& c, const Frame&) { monkey(c); });
  reg.add("level18/sheep", [](Canvas& c, const Frame&) { sheep(c); });
  reg.add(
      "level7/bird1",
      [](Canvas& c, const Frame& f) { bird(c, std::cos(2 * M_PI * f.loop()), 1.0); }, 1, 6);
  reg.add("level7/smallbird", [](Canvas& c, const Frame&) { bird(c, 0.6, 0.27); });
}

}  // namespace assetgen
