// Guards, thugs, gunmen, the watchman and the henchman.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

// Smoothstep: starts and ends at rest, with ease(0.25) about 0.16 and ease(0.5) exactly 0.5. Input
// outside 0 to 1 is clamped.
double ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

Pose guardPose() {
  Pose p = standPose();
  // The arms mirror each other. drawFigure adds the elbow to the arm angle, so the forearm points
  // at -0.35 + 1.9 = 1.55 rad, almost level and back towards the body.
  p.armF = -0.35;
  p.elbowF = 1.9;  // hands on hips
  p.armB = 0.35;
  p.elbowB = -1.9;
  p.mouth = Pose::Mouth::Frown;
  p.eyes = Pose::Eyes::Angry;
  return p;
}

Pose lyingPose() {
  Pose p = standPose();
  // Arm angles are relative to the figure, not the canvas. At 2.6 rad the arm is well above
  // shoulder height, so it ends up flung out past the head once the figure is turned on its back.
  p.armF = 2.6;
  p.elbowF = 0.2;
  p.armB = 2.2;
  p.thighF = 0.3;
  p.kneeF = 0.5;
  p.eyes = Pose::Eyes::Crossed;
  p.mouth = Pose::Mouth::Open;
  return p;
}

// A figure lying on its back along the ground, head towards +x.
void drawLying(Canvas& c, double feetX, double ground, double height, const Look& look,
               const Pose& pose) {
  FigureStyle s;
  // The ground lift moves the hip along the figure's own up axis. After a quarter turn that axis
  // is horizontal, so the lift would slide the body sideways instead of raising it.
  s.autoGround = false;
  // A clockwise quarter turn sends the figure's up to +x; with facing -1 its front then points to
  // the sky, while +1 would lay it face down. The 0.1 of height leaves room for the back above the
  // ground.
  drawFigure(c, feetX, ground - height * 0.1, height, -1, look, pose, s, M_PI / 2);
}

// Falling backwards: 0 standing, 1 lying. The figure faces left.
void drawFalling(Canvas& c, double footX, double ground, double height, const Look& look,
                 double fall, bool stars) {
  double a = ease(fall) * M_PI / 2;
  // Three stages: guard stance below 0.05, wide eyes with arms rising in step with the fall up to
  // 0.95, then the unchanged lying pose with crossed eyes.
  Pose p = fall < 0.05 ? guardPose() : lyingPose();
  if (fall < 0.05) {
    p.mouth = Pose::Mouth::Frown;
  } else if (fall < 0.95) {
    p.eyes = Pose::Eyes::Wide;
    p.armF = 2.2 * fall;
    p.armB = 2.5 * fall;
  }
  FigureStyle s;
  s.autoGround = fall < 0.05;
  // The body topples towards +x about its feet, so the feet slide the other way to keep it roughly
  // centred on footX. For height 100 the full slide is 45 px, half of it at fall = 0.5.
  double fx = footX - height * 0.45 * ease(fall);
  double gy = ground - height * 0.1 * ease(fall);
  drawFigure(c, fx, gy, height, -1, look, p, s, a);
  if (stars && fall > 0.95)
    drawDizzyStars(c, fx + height * 0.85, gy - height * 0.12, height * 0.16, 0.2);
}

void gunman(Canvas& c, double footX, double ground, double height, int facing, double flash,
            double recoil) {
  Pose p = aimPose();
  // With no recoil the upper arm at pi/2 - 0.1 plus the elbow of 0.1 makes the forearm exactly
  // level. The rifle is turned to match the forearm, so it is level too.
  p.armF = M_PI / 2 - 0.1 - recoil * 0.25;
  p.elbowF = 0.1;
  p.armB = 1.2;
  p.elbowB = 0.35;
  p.eyes = Pose::Eyes::Angry;
  p.mouth = Pose::Mouth::Frown;
  p.lean = -0.05 * recoil;
  FigureStyle s;
  s.held = Held::Rifle;
  s.flash = flash;
  drawFigure(c, footX, ground, height, facing, gunmanLook(), p, s);
}

void droppedRifle(Canvas& c, double x, double y, double len, double angle) {
  Saved keep(c);
  cairo_translate(c.cr(), x, y);
  cairo_rotate(c.cr(), angle);
  drawRifleShape(c, 0, 0, len, 0);
}

void foamBlob(Canvas& c, double x, double y, double r) {
  c.circle(x, y, r);
  c.fillInk(pal::foam, c.outline() * 0.6);
  c.circle(x - r * 0.3, y - r * 0.3, r * 0.3);
  c.fill(pal::white);
}

void foamedGunman(Canvas& c) {
  double ground = 205, footX = 175;
  Pose p = lyingPose();
  p.eyes = Pose::Eyes::Closed;
  // Order matters: body first, then rifle, then foam over both, and the stars on top of
  // everything.
  drawLying(c, footX - 60, ground, 125, gunmanLook(), p);
  droppedRifle(c, 95, ground - 6, 90, 0.1);
  const double bx[] = {120, 150, 180, 205, 232, 140, 190, 222, 168, 250, 110, 200};
  const double by[] = {192, 185, 178, 184, 190, 170, 165, 172, 158, 196, 200, 150};
  const double br[] = {16, 20, 22, 19, 15, 14, 17, 13, 12, 11, 10, 9};
  // The three arrays are read in parallel and the bound is written out, so a blob added or removed
  // needs a change in all three and in the 12.
  for (int i = 0; i < 12; ++i) foamBlob(c, bx[i], by[i], br[i]);
  drawDizzyStars(c, 245, 150, 24, 0.3);
}

void watchmanMoney(Canvas& c, const Frame& f) {
  int i = f.index();
  double ground = c.h() - 17, height = 128, footX = 105;
  Look look = watchmanLook();
  // The held note belongs to this phase only. The early return keeps it from appearing together
  // with the loose note drawn further down.
  if (i < 10) {
    // Counting the banknote, bobbing with glee.
    Pose p = standPose();
    p.armF = 1.0 + 0.15 * std::sin(i * 0.9);
    p.headTilt = 0.15 * std::sin(i * 1.3);
    p.elbowF = 1.0;
    p.armB = 0.8;
    p.elbowB = 1.1;
    p.mouth = Pose::Mouth::Grin;
    FigureStyle s;
    s.held = Held::Money;
    drawFigure(c, footX, ground, height, -1, look, p, s);
    return;
  }
  // He stays upright through index 12, so the shot at 10 lands on a standing figure; the fall is
  // half done at 21 and complete at 30.
  double fall = std::clamp((i - 12) / 18.0, 0.0, 1.0);
  drawFalling(c, footX, ground, height, look, fall, true);
  if (i < 16) {
    // Impact burst where the shot lands.
    double k = 1.0 - (i - 10) / 6.0;
    drawMuzzleFlash(c, footX - 6, ground - height * 0.6, 26 * k + 6, 0.4);
  }
  // The banknote flutters down in front of him.
  double t = std::clamp((i - 10) / 50.0, 0.0, 1.0);
  // Over 50 frames the note sinks from 0.62 to 0.07 of his height above the ground, about 79 px
  // down to 9, while the sine swings it 30 px either side of x = 40.
  double nx = 40 + 30 * std::sin(t * 9), ny = ground - height * 0.62 + (height * 0.55) * t;
  Saved keep(c);
  cairo_translate(c.cr(), nx, ny);
  cairo_rotate(c.cr(), std::sin(t * 12) * 0.7);
  drawBanknote(c, -15, -8, 30, 15);
}

}  // namespace

void registerEnemies(ArtRegistry& reg) {
  reg.add("level1/enemy_level1", [](Canvas& c, const Frame&) {
    drawFigure(c, c.w() * 0.5, c.h() - 3, 116, -1, guardLook(), guardPose());
  });
  reg.add(
      "level3/enemy3_daodi",
      [](Canvas& c, const Frame& f) {
        // Frames 1 to 6 give 0, 0.2, 0.4, 0.6, 0.8 and 1. The first is drawn separately because
        // the standing guard uses its own ground line.
        double fall = std::clamp((f.n - 1) / 5.0, 0.0, 1.0);
        if (f.n == 1)
          drawFigure(c, c.w() * 0.5, 88, 86, -1, guardLook(), guardPose());
        else
          drawFalling(c, c.w() * 0.5 - 2, 78, 86, guardLook(), fall, true);
      },
      1, 6);
  auto thug = [](Canvas& c, const Frame& f) {
    // Three frames give 0, 0.5 and 1: standing, halfway down, and lying with stars.
    double fall = std::clamp((f.n - 1) / 2.0, 0.0, 1.0);
    drawFalling(c, c.w() * 0.5, 115, 108, thugLook(), fall, true);
  };
  reg.add("level4/enemy4_daodi", thug, 1, 3);
  reg.add("level10/enemy4_daodi", thug, 1, 3);
  reg.add("level12/enemy4_daodi", thug, 1, 3);

  // Gunmen in a large frame that leaves room for the muzzle flash; they stand
  // on a floor line 213 px from the top.
  reg.add(
      "level2/kaiqiang",
      [](Canvas& c, const Frame& f) {
        // The shot flashes once; the last frame, which stays on screen, is
        // the gun still raised after it.
        double flash = f.n == 2 ? 1.0 : 0.0;
        gunman(c, 190, 214, 130, -1, flash, f.n >= 2 ? 1.0 : 0.0);
      },
      1, 3);
  reg.add("level15/kaiqiang", [](Canvas& c, const Frame&) { gunman(c, 190, 214, 130, -1, 0, 0); });
  reg.add("level9/kaiqiang", [](Canvas& c, const Frame&) { gunman(c, 185, 197, 128, -1, 0, 0); });
  reg.add("level9/kaiqiang2", [](Canvas& c, const Frame&) { gunman(c, 149, 197, 128, 1, 0, 0); });
  reg.add("level9/kaiqiang_result", [](Canvas& c, const Frame&) {
    drawLying(c, 100, 197, 128, gunmanLook(), lyingPose());
    droppedRifle(c, 200, 190, 90, -0.2);
  });
  reg.add("level9/kaiqiang2_result", [](Canvas& c, const Frame&) {
    drawLying(c, 110, 197, 128, gunmanLook(), lyingPose());
    droppedRifle(c, 60, 186, 90, 0.25);
  });
  reg.add("level15/kaiqiang_result", [](Canvas& c, const Frame&) {
    drawLying(c, 120, 214, 130, gunmanLook(), lyingPose());
    droppedRifle(c, 70, 205, 95, 0.15);
    drawDizzyStars(c, 250, 178, 22, 0.5);
  });
  reg.add("level19/enemy_result", [](Canvas& c, const Frame&) {
    drawLying(c, 110, 213, 120, gunmanLook(), lyingPose());
    drawDizzyStars(c, 230, 180, 22, 0.7);
    drawPistolShape(c, 70, 204, 30, 0);
  });
  reg.add("level2/miehuoqi_result", [](Canvas& c, const Frame&) { foamedGunman(c); });
  reg.add(
      "level19/enemy20_kaiqiang",
      [](Canvas& c, const Frame& f) {
        int i = f.index();
        Pose p = aimPose();
        // The kick is strongest on the firing index 3, drops to about 0.5 at index 4 and to 0.06
        // at 7, small enough to cut off after that.
        double recoil = (i >= 3 && i <= 7) ? std::exp(-(i - 3) * 0.7) : 0.0;
        double raise = std::min(1.0, i / 3.0);
        // The arm rises for three steps, reaching its full angle exactly when the flash starts at
        // index 3. Recoil then knocks it down and lets it return, and from index 8 it sinks by
        // 0.08 rad per frame.
        p.armF = 1.1 + (M_PI / 2 - 1.15) * raise - recoil * 0.4 - (i > 7 ? 0.08 * (i - 7) : 0.0);
        p.eyes = Pose::Eyes::Angry;
        p.mouth = Pose::Mouth::Frown;
        FigureStyle s;
        s.held = Held::Pistol;
        s.flash = (i == 3 || i == 4) ? 1.0 - 0.3 * (i - 3) : 0.0;
        drawFigure(c, 96, c.h() - 3, 120, -1, gunmanLook(), p, s);
      },
      1, 11);

  reg.add("level17/enemy17", [](Canvas& c, const Frame&) {
    Pose p = standPose();
    p.mouth = Pose::Mouth::Flat;
    drawFigure(c, c.w() * 0.5, c.h() - 2, 124, 1, watchmanLook(), p);
  });
  reg.add(
      "level17/enemy17_run",
      [](Canvas& c, const Frame& f) {
        Pose p = runPose(f.loop());
        p.eyes = Pose::Eyes::Wide;
        drawFigure(c, c.w() * 0.45, c.h() - 10, 128, 1, watchmanLook(), p);
      },
      1, 12);
  reg.add("level17/naqian_bei_kaiqiang", watchmanMoney, 1, 60);
  reg.add(
      "level20/lan_pao",
      [](Canvas& c, const Frame& f) {
        Pose p = runPose(f.loop());
        p.eyes = Pose::Eyes::Angry;
        p.mouth = Pose::Mouth::Grin;
        // Replaces the front arm set by runPose, so that arm stays bent at a fixed angle while the
        // rest of the body runs.
        p.armF = 1.3;
        p.elbowF = 0.9;
        drawFigure(c, c.w() * 0.5, c.h() - 14, 132, -1, henchmanLook(), p);
      },
      1, 12);
}

}  // namespace assetgen
