// Full-screen backgrounds: one scene per level, the menus and the story.
#include <cmath>
#include <string>

#include "Rng.h"
#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"
#include "art/Scenery.h"

namespace assetgen {

namespace {

using namespace scenery;

// Paints a full-height gradient, then six clouds whose places and sizes come from one Rng built
// from seed, so each caller's seed picks its own cloud layout.
void skyScene(const Canvas& c, const Color& top, const Color& bottom, std::uint64_t seed) {
  verticalGradient(c, 0, c.h(), top, bottom);
  Rng rng(seed);
  for (int i = 0; i < 6; ++i) {
    double x = rng.range(60, 900), y = rng.range(70, 330), size = rng.range(26, 48);
    // The top corners carry white counters (bullets, birds): no cloud behind them.
    if (y < 170 && (x < 300 || x > 680)) y += 160;
    // A cloud drawn at (200, 100) has been moved down to y 260 by now. Shifted clouds land between
    // 230 and 330, still inside the band the others are drawn from.
    cloud(c, x, y, size, pal::white.alpha(0.92));
  }
}

// Layers the indoor set shared by levels 1 and 2: bricks, shadow, windows, then pillars and floor.
// The flag adds two hanging lamps at x 320 and 640, in the gaps between the windows.
void warehouse(const Canvas& c, const Color& wall, bool secondFloorWindows) {
  brickWall(c, 0, 0, c.w(), kFloorY, wall);
  // The shadow fades out over the top 200 points. It comes after the bricks so that it darkens
  // them, and before the windows so that they keep their own colours.
  verticalGradient(c, 0, 200, pal::ink.alpha(0.25), pal::ink.alpha(0));
  for (double x : {170.0, 480.0, 790.0}) window(c, x - 60, 90, 120, 90, false);
  if (secondFloorWindows)
    for (double x : {320.0, 640.0}) {
      c.inkLine({{x, 0}, {x, 60}}, 3, pal::ink);
      c.poly({{x - 26, 80}, {x + 26, 80}, {x + 12, 60}, {x - 12, 60}});
      c.fillInk(pal::greenDark, 2);
      c.glow(x, 86, 60, pal::yellow.alpha(0.3));
    }
  pillar(c, 16, 0, kFloorY, 30, pal::stone);
  pillar(c, c.w() - 16, 0, kFloorY, 30, pal::stone);
  floorBand(c, kFloorY, pal::stoneDark);
}

// Shared by levels 3, 15 and 17. darkness() repeats the rectangle of this window, so the two must
// move together.
void room(const Canvas& c, const Color& a, const Color& b, bool night) {
  stripedWall(c, 0, 0, c.w(), kFloorY, a, b, 28);
  c.rect(0, kFloorY - 60, c.w(), 60);
  c.fill(pal::woodDark.shade(1.1));
  c.rect(0, kFloorY - 64, c.w(), 8);
  c.fillInk(pal::woodLight, 2);
  window(c, 560, 120, 130, 150, night);
  pictureFrame(c, 760, 150, 110, 80, pal::greenDark);
  floorBand(c, kFloorY, pal::wood.shade(0.8));
}

void rooftop(const Canvas& c, std::uint64_t seed) {
  verticalGradient(c, 0, c.h(), hex(0x3b3f7a), hex(0xf2a65a));
  sun(c, 760, 430, 46, pal::orange.shade(1.3));
  skyline(c, 520, 260, hex(0x4b3f66), true, seed);
  skyline(c, 560, 160, hex(0x2f2a48), false, seed + 1);
  spikes(c, 552, kFloorY + 32);
}

// A white-framed photo pinned at its top, turned a little, with a head and
// shoulders portrait in it.
void pinnedPortrait(const Canvas& c, double x, double y, const Look& look, const Color& backdrop,
                    double tilt) {
  constexpr double kW = 84, kH = 96, kBorder = 7;
  Saved keep(c);
  // Cairo applies the last transform to points first: the card shifts left by half its width,
  // turns, then moves into place. Its top centre therefore lands on (x + 42, y) at any tilt, and a
  // positive tilt turns it clockwise on screen.
  cairo_translate(c.cr(), x + kW / 2, y);
  cairo_rotate(c.cr(), tilt);
  cairo_translate(c.cr(), -kW / 2, 0);
  c.rect(3, 4, kW, kH);
  c.fill(pal::ink.alpha(0.35));
  c.rect(0, 0, kW, kH);
  c.fillInk(pal::white, 3);
  // The picture area is 70 by 74. The extra 8 leaves a bottom margin of 96 - 7 - 74 = 15, against
  // 7 on the other sides.
  const double innerW = kW - 2 * kBorder, innerH = kH - 2 * kBorder - 8;
  {
    // This scope ends the clip before the frame is stroked below; otherwise the outer half of that
    // stroke would be cut off.
    Saved clip(c);
    c.rect(kBorder, kBorder, innerW, innerH);
    cairo_clip(c.cr());
    // cairo_clip uses up the path, so the rectangle is built again for the backdrop.
    c.rect(kBorder, kBorder, innerW, innerH);
    c.fill(backdrop);
    Pose pose = standPose();
    pose.mouth = Pose::Mouth::Smile;
    // The figure is placed at y 7 + 74 * 2.05 = 158.7, well below the picture's lower edge at 81,
    // and the clip cuts away what falls under that edge.
    drawFigure(c, kW * 0.5, kBorder + innerH * 2.05, innerH * 1.95, 1, look, pose);
  }
  c.rect(kBorder, kBorder, innerW, innerH);
  c.stroke(pal::ink, 2);
  c.circle(kW - 12, 2, 6);
  c.fillInk(pal::red, 2);
}

// The fire alarm on level 2's wall: a red box with its bell and glass.
void fireAlarm(const Canvas& c, double x, double y) {
  c.roundRect(x, y, 30, 50, 4);
  c.fillInk(pal::red, 2);
  c.circle(x + 15, y + 15, 9);
  c.fillInk(pal::gold, 1.5);
  c.circle(x + 15, y + 15, 3);
  c.fill(pal::goldDark);
  c.rect(x + 6, y + 30, 18, 13);
  c.fillInk(pal::white.alpha(0.85), 1.5);
  c.plainLine({{x + 9, y + 40}, {x + 21, y + 33}}, 1.2, pal::grey);
}

// A steel safe: thick door with rivets and hinges, a dial with its marks and
// a handle.
void wallSafe(const Canvas& c, double x, double y, double w, double h) {
  // Rivets, hinges and dial have fixed sizes while their places follow w and h. The dial and the
  // handle are 0.27 * w apart, so below a w of about 89 the dial's radius of 24 would reach the
  // handle's centre line.
  c.roundRect(x, y, w, h, 8);
  c.fillInk(pal::metalDark, 3);
  c.roundRect(x + 10, y + 10, w - 20, h - 20, 5);
  c.fillInk(pal::metal, 2.5);
  for (double ry : {y + 18, y + h - 18})
    for (double rx : {x + 18, x + w - 18}) {
      c.circle(rx, ry, 3);
      c.fillInk(pal::metalLight, 1);
    }
  for (double hy : {y + 30, y + h - 42}) {
    c.roundRect(x + 2, hy, 10, 14, 3);
    c.fillInk(pal::metalDark.shade(0.8), 2);
  }
  const double cx = x + w * 0.45, cy = y + h * 0.45;
  c.circle(cx, cy, 24);
  c.fillInk(pal::metalLight, 2.5);
  for (int k = 0; k < 12; ++k) {
    const double a = k * M_PI / 6;
    c.plainLine({{cx + std::cos(a) * 17, cy + std::sin(a) * 17},
                 {cx + std::cos(a) * 22, cy + std::sin(a) * 22}},
                1.5, pal::ink);
  }
  c.circle(cx, cy, 9);
  c.fillInk(pal::metalDark, 2);
  c.inkLine({{x + w * 0.72, cy - 14}, {x + w * 0.72, cy + 30}}, 6, pal::metalLight);
}

// Paints one scene by level number, from the back layer to the front, since later shapes cover
// earlier ones. Many positions are literals for a picture 960 wide and 640 high and don't follow
// c.w() or c.h(). A level without a case leaves the canvas untouched.
void background(Canvas& c, int level) {
  switch (level) {
    case 0: {  // Level select: a briefing board at night.
      verticalGradient(c, 0, c.h(), pal::night, hex(0x3a4170));
      skyline(c, 640, 300, hex(0x262b4d), true, 0xb0a4d);
      c.roundRect(150, 140, 660, 360, 28);
      c.fillInk(pal::woodDark, 4);
      c.roundRect(170, 160, 620, 320, 18);
      c.fillInk(hex(0xc9a36a), 3);
      // Each speck gets its own Rng from its index, so changing the count adds or drops specks
      // without moving the others.
      for (int i = 0; i < 18; ++i) {
        Rng rng(0xc0 + i);
        c.circle(rng.range(185, 775), rng.range(175, 465), rng.range(1.5, 3));
        c.fill(pal::woodDark.alpha(0.5));
      }
      // Pinned photos of the hero and the girl in the corners of the board,
      // clear of the level buttons.
      pinnedPortrait(c, 92, 84, spyLook(), pal::sky, -0.06);
      pinnedPortrait(c, 790, 462, girlLook(), pal::pink.shade(1.3), 0.07);
      break;
    }
    case 1:
      warehouse(c, hex(0xb87560), true);
      break;
    case 2:
      warehouse(c, hex(0xa88a70), true);
      fireAlarm(c, 880, 250);
      break;
    case 3:
      room(c, hex(0x9a8aa8), hex(0x8d7d9c), true);
      break;
    case 4:
      rooftop(c, 0x4a);
      break;
    case 5: {  // Power station with the live wire across the room.
      verticalGradient(c, 0, kFloorY, hex(0x7d8ca3), hex(0x5e6a80));
      for (double x = 80; x < 960; x += 200) {
        c.rect(x, 60, 110, 300);
        c.fillInk(hex(0x68768c), 2);
        for (double y = 80; y < 340; y += 40)
          c.plainLine({{x + 10, y}, {x + 100, y}}, 3, hex(0x8190a6));
      }
      double wireY = 640 - 140;
      for (double x : {40.0, 480.0, 920.0}) {
        // The height adds back the 10 points by which the post starts above the wire, so its foot
        // lands exactly on kFloorY.
        c.rect(x - 6, wireY - 10, 12, kFloorY - wireY + 10);
        c.fillInk(pal::metalDark, 2);
        c.ellipse(x, wireY - 12, 12, 8);
        c.fillInk(pal::white.shade(0.85), 2);
      }
      c.plainLine({{0, wireY}, {c.w(), wireY}}, 10, pal::ink);
      c.plainLine({{0, wireY}, {c.w(), wireY}}, 5, pal::orange);
      for (double x = 120; x < 960; x += 240) {
        c.poly({{x, wireY + 30}, {x + 22, wireY + 30}, {x + 11, wireY + 10}});
        c.fillInk(pal::yellow, 2);
        c.poly({{x + 12, wireY + 14},
                {x + 8, wireY + 22},
                {x + 13, wireY + 22},
                {x + 10, wireY + 28}});
        c.fill(pal::ink);
      }
      floorBand(c, kFloorY, pal::greyDark);
      break;
    }
    case 6:
      rooftop(c, 0x6b);
      cloud(c, 200, 120, 40, pal::white.alpha(0.7));
      break;
    case 7:
      skyScene(c, hex(0x5fb4ea), pal::skyLight, 0x77);
      hills(c, 560, 30, pal::greenDark.shade(1.2), 0x7a);
      grassBand(c, 582, pal::grass);
      break;
    case 8:
      skyScene(c, hex(0x74b9e0), pal::skyLight, 0x88);
      hills(c, 540, 40, hex(0x8aa37a), 0x8a);
      skyline(c, 585, 60, hex(0x6f7d5c), false, 0x8b);
      grassBand(c, 582, pal::grass.shade(0.9));
      break;
    case 9:
      skyScene(c, hex(0xe98a5a), hex(0xffd9a0), 0x99);
      sun(c, 800, 380, 40, pal::yellow);
      hills(c, 550, 40, hex(0x7b5a6a), 0x9a);
      grassBand(c, 582, hex(0x8fa85a));
      break;
    // Both levels share one scene; only the hill seeds and the boulders depend on level.
    case 10:
    case 12: {  // Canyon and quarry.
      verticalGradient(c, 0, c.h(), hex(0x8fd0f0), hex(0xf6d9a8));
      sun(c, 150, 110, 40, pal::yellow);
      hills(c, 420, 60, hex(0xd98c5a), level == 10 ? 0xa0 : 0xc0);
      hills(c, 500, 40, hex(0xb8623f), level == 10 ? 0xa1 : 0xc1);
      if (level == 12)
        for (int i = 0; i < 5; ++i) {
          Rng rng(0x12 + i);
          double x = rng.range(100, 860);
          c.ellipse(x, 560, rng.range(30, 60), rng.range(20, 34));
          c.fillInk(pal::stone, 2);
        }
      floorBand(c, kFloorY, hex(0x9c5a3a));
      break;
    }
    case 11:
      stoneWall(c, 0, 0, c.w(), kFloorY, pal::stone);
      window(c, 420, 80, 90, 140, false);
      for (double x : {200.0, 760.0}) {
        c.rect(x - 4, 300, 8, 40);
        c.fillInk(pal::woodDark, 2);
        // The glow goes under the flame so that the flame keeps its full colour. The flame reaches
        // down to y 304 and hides the stick's upper end at 300.
        c.glow(x, 290, 40, pal::orange.alpha(0.5));
        c.ellipse(x, 290, 8, 14);
        c.fill(pal::orange);
      }
      floorBand(c, kFloorY, pal::stoneDark);
      break;
    case 13: {  // Circus tent.
      stripedWall(c, 0, 0, c.w(), kFloorY, pal::red, pal::cream, 48);
      verticalGradient(c, 0, kFloorY, pal::ink.alpha(0.35), pal::ink.alpha(0.05));
      for (double x = 0; x < c.w(); x += 96) {
        c.poly({{x, 0}, {x + 96, 0}, {x + 48, 40}});
        c.fillInk(pal::yellow, 2);
      }
      c.glow(480, 300, 300, pal::white.alpha(0.25));
      floorBand(c, kFloorY, hex(0xb07a3a));
      break;
    }
    case 14: {  // Forest clearing at dusk.
      verticalGradient(c, 0, c.h(), hex(0x2e3a5c), hex(0xe9a06a));
      for (int i = 0; i < 9; ++i) {
        Rng rng(0x140 + i);
        // Trees are spaced 110 apart and shifted by at most 20 either way, so neighbouring trunks
        // stay at least 70 apart.
        tree(c, 40 + i * 110 + rng.range(-20, 20), kFloorY, rng.range(120, 190),
             hex(0x2f5a3a).shade(rng.range(0.8, 1.2)));
      }
      grassBand(c, kFloorY, hex(0x4f7a3a));
      break;
    }
    case 15:
      room(c, hex(0x7f9aba), hex(0x7591b1), false);
      for (double x : {260.0, 480.0}) {
        c.inkLine({{x, 0}, {x, 40}}, 3, pal::gold);
        c.circle(x, 52, 16);
        c.fillInk(pal::cream, 2);
        c.glow(x, 52, 50, pal::yellow.alpha(0.35));
      }
      break;
    case 16: {  // Garden terrace with roses.
      verticalGradient(c, 0, c.h(), hex(0xf7b7c8), hex(0xfde7c8));
      sun(c, 480, 180, 60, pal::cream);
      for (int i = 0; i < 14; ++i) {
        // Bushes of radius 36 every 68 points overlap by 4, so they join into one hedge.
        double x = 30 + i * 68;
        c.circle(x, 540, 36);
        c.fillInk(pal::greenDark, 2);
        for (int k = 0; k < 3; ++k) {
          // The roses sit at x - 16, x and x + 16. Only the middle one, where k % 2 is 1, is
          // raised by 14, and it is also the red one.
          c.circle(x - 16 + k * 16, 530 - (k % 2) * 14, 7);
          c.fillInk(k == 1 ? pal::red : pal::pink, 1.5);
        }
      }
      floorBand(c, kFloorY, hex(0xc9b59a));
      break;
    }
    case 17:
      room(c, hex(0x7f95a5), hex(0x758b9b), true);
      // darkness() draws a dark shape at this same rectangle, so a change here needs the same
      // change there.
      wallSafe(c, 400, 330, 120, 150);
      break;
    case 18:
      skyScene(c, hex(0x6ec3ef), pal::skyLight, 0x18);
      hills(c, 480, 40, hex(0x9ccf6a), 0x181);
      c.rect(700, 330, 180, 170);
      c.fillInk(pal::red, 3);
      c.poly({{690, 335}, {790, 260}, {890, 335}});
      c.fillInk(pal::redDark, 3);
      c.rect(760, 410, 60, 90);
      c.fillInk(pal::cream, 3);
      fence(c, 560, 50, pal::woodLight);
      grassBand(c, kFloorY, pal::grass);
      break;
    case 19: {  // Army yard.
      verticalGradient(c, 0, c.h(), hex(0xa9c7d8), hex(0xe8dcb0));
      hills(c, 470, 30, hex(0xb4a574), 0x190);
      for (double x : {140.0, 520.0}) {
        c.poly({{x - 90, 560}, {x, 470}, {x + 90, 560}});
        c.fillInk(pal::olive, 3);
        c.poly({{x - 14, 560}, {x, 520}, {x + 14, 560}});
        c.fill(pal::ink.alpha(0.6));
      }
      c.plainLine({{0, 545}, {c.w(), 545}}, 3, pal::greyDark);
      for (double x = 0; x < c.w(); x += 18) {
        c.plainLine({{x, 539}, {x + 8, 551}}, 2, pal::greyDark);
      }
      floorBand(c, kFloorY, hex(0xc7a86a));
      break;
    }
    case 20: {  // The boss's hall.
      verticalGradient(c, 0, kFloorY, hex(0x9a6a70), hex(0x6e4a55));
      for (double x : {120.0, 360.0, 600.0, 840.0}) {
        pillar(c, x, 0, kFloorY, 50, hex(0xa07a80));
        // The point at (x + 75, 230) lifts the middle of the lower edge by 30 and makes the
        // swallowtail. The last banner ends at 840 + 110 = 950, just inside a picture 960 wide.
        c.poly({{x + 40, 60}, {x + 110, 60}, {x + 110, 260}, {x + 75, 230}, {x + 40, 260}});
        c.fillInk(pal::redDark, 2);
        c.circle(x + 75, 130, 18);
        c.fillInk(pal::gold, 2);
      }
      c.glow(480, 200, 380, pal::red.alpha(0.18));
      floorBand(c, kFloorY, hex(0x5b4440));
      break;
    }
    case 21: {  // Ending: sunset with hearts.
      verticalGradient(c, 0, c.h(), hex(0xf07aa0), hex(0xffd48a));
      sun(c, 480, 470, 90, pal::yellow.shade(1.2));
      hills(c, 540, 30, hex(0xe0708a), 0x210);
      for (int i = 0; i < 12; ++i) {
        Rng rng(0x2100 + i);
        double x = rng.range(40, 920), y = rng.range(40, 560), s = rng.range(6, 14);
        cairo_t* cr = c.cr();
        // A heart is two mirrored curves: from the lower tip up the left side to the notch, then
        // back down the right. At (100, 100) with s = 10 the tip is (100, 110) and the notch (100,
        // 94).
        cairo_move_to(cr, x, y + s);
        cairo_curve_to(cr, x - 2 * s, y - s * 0.2, x - s, y - 1.6 * s, x, y - 0.6 * s);
        cairo_curve_to(cr, x + s, y - 1.6 * s, x + 2 * s, y - s * 0.2, x, y + s);
        c.fill(pal::white.alpha(0.5));
      }
      grassBand(c, kFloorY, hex(0x8cc45a));
      break;
    }
    default:
      break;
  }
}

// A light haze over a level's scene keeps it behind the characters and props.
void haze(const Canvas& c, double amount) {
  c.rect(0, 0, c.w(), c.h());
  c.fill(pal::paper.alpha(amount));
}

void introStreet(Canvas& c) {
  // The kerb is 245 points above the bottom of the screen; the pavement
  // behind it is deep enough that every character of the story, whose feet
  // are drawn at slightly different heights, stands on it.
  double street = 640 - 245;
  // With street at 395 this gives 367. Sky, skyline and houses end at this height, and the
  // pavement painted afterwards fills the 28 points down to the kerb.
  double back = street - 28;
  verticalGradient(c, 0, back, hex(0x7cc4ee), pal::skyLight);
  sun(c, 820, 90, 40, pal::yellow);
  cloud(c, 200, 90, 40, pal::white);
  cloud(c, 560, 140, 30, pal::white);
  skyline(c, back, 220, hex(0x9fb4cc), true, 0x57a);
  for (int i = 0; i < 5; ++i) {
    // Houses are 150 wide with gaps of 50; the fifth starts at 840 and runs off a picture 960
    // wide. Window and door are both centred on x + 75.
    double x = 40 + i * 200;
    c.rect(x, back - 150, 150, 150);
    c.fillInk(i % 2 ? hex(0xe6b980) : hex(0xd59a7a), 3);
    window(c, x + 30, back - 125, 90, 60, false);
    c.rect(x + 55, back - 50, 40, 50);
    c.fillInk(pal::woodDark, 3);
  }
  c.rect(0, back, c.w(), street - back);
  c.fillInk(pal::stoneLight.shade(0.92), 3);
  for (double x = 60; x < c.w(); x += 110)
    c.plainLine({{x, back + 2}, {x - 14, street}}, 1.5, pal::stone);
  c.rect(0, street, c.w(), 16);
  c.fillInk(pal::stoneLight, 3);
  c.rect(0, street + 16, c.w(), c.h() - street - 16);
  c.fill(hex(0x55585f));
  for (double x = 20; x < c.w(); x += 120) {
    c.rect(x, street + 110, 60, 10);
    c.fill(pal::white.alpha(0.8));
  }
}

// Covers the canvas in near black, then adds shapes only slightly lighter. The window matches the
// one in room(), so the dark picture lines up with the lit one; officeShapes adds the safe's
// shape, which only level 17 has.
void darkness(Canvas& c, bool officeShapes) {
  c.rect(0, 0, c.w(), c.h());
  c.fill(hex(0x07080d));
  // Barely visible shapes of the room in the dark.
  c.rect(0, kFloorY, c.w(), c.h() - kFloorY);
  c.fill(hex(0x0e1018));
  if (officeShapes) {
    c.roundRect(400, 330, 120, 150, 8);
    c.fill(hex(0x0d0f17));
  }
  c.rect(560, 120, 130, 150);
  c.fill(hex(0x10142a));
  c.circle(650, 160, 12);
  c.fill(hex(0x2a2c3a));
  vignette(c, 0.6);
}

}  // namespace

void registerBackgrounds(ArtRegistry& reg) {
  // The lambda copies level, so each entry keeps its own number; a reference would dangle once the
  // loop had ended.
  for (int level = 0; level <= 21; ++level)
    reg.add("background" + std::to_string(level), [level](Canvas& c, const Frame&) {
      background(c, level);
      // At 0.14 each colour ends up as 86 percent scene and 14 percent paper. Levels 0 and 21, the
      // street and the dark rooms get no haze.
      if (level >= 1 && level <= 20) haze(c, 0.14);
    });
  reg.add("background_start", [](Canvas& c, const Frame&) { introStreet(c); });
  reg.add("level3/darkbackground", [](Canvas& c, const Frame&) { darkness(c, false); });
  reg.add("level17/darkbackground", [](Canvas& c, const Frame&) { darkness(c, true); });
}

}  // namespace assetgen
