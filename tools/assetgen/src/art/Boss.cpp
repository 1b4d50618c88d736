// The boss: standing and laughing in the story, firing in the last level.
#include <algorithm>
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Figure.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

constexpr double kBossHeight = 131;

void bossStanding(Canvas& c) {
  Pose p = standPose();
  p.armF = -0.3;
  p.elbowF = 2.0;
  p.armB = 0.4;
  p.elbowB = -2.0;
  p.mouth = Pose::Mouth::Grin;
  p.eyes = Pose::Eyes::Angry;
  p.headTilt = 0.3;
  drawFigure(c, c.w() * 0.55, c.h() - 1, kBossHeight, -1, bossLook(), p);
}

void bossFiring(Canvas& c, const Frame& f) {
  int i = f.index();
  // Recoil is 1 at i = 4, about 0.41 at 6 and 0.03 at 12, so ending it there causes no visible
  // jump.
  double recoil = (i >= 4 && i <= 12) ? std::exp(-(i - 4) * 0.45) : 0.0;
  Pose p = aimPose();
  double raise = std::min(1.0, i / 4.0);
  // The angle grows by 0.4 up to i = 4, drops by 0.45 on the shot and recovers as recoil fades,
  // then sinks by 0.03 per step after 12.
  p.armF = M_PI / 2 - 0.3 + 0.4 * raise - recoil * 0.45 - (i > 12 ? 0.03 * (i - 12) : 0.0);
  p.elbowF = 0.05;
  p.armB = -0.3;
  p.elbowB = 2.0;
  p.mouth = i >= 4 && i < 14 ? Pose::Mouth::Open : Pose::Mouth::Grin;
  p.eyes = Pose::Eyes::Angry;
  p.lean = 0.05 * recoil;
  FigureStyle s;
  s.held = Held::Pistol;
  // The flash lasts three steps, at strengths 1, 0.7 and 0.4.
  s.flash = (i == 4 || i == 5 || i == 6) ? 1.0 - 0.3 * (i - 4) : 0.0;
  drawFigure(c, c.w() * 0.6, c.h() - 1, kBossHeight, -1, bossLook(), p, s);
  if (i >= 7) {
    // t runs from 0 at i = 7 to 1 at i = 20, while the smoke puff grows from radius 5 to 12, rises
    // by 20 and fades out.
    double t = (i - 7) / 13.0;
    c.circle(c.w() * 0.12 - 4 * t, c.h() * 0.3 - 20 * t, 5 + 7 * t);
    c.fill(pal::grey.alpha(0.5 * (1 - t)));
  }
}

}  // namespace

void registerBoss(ArtRegistry& reg) {
  reg.add("level_start/boss", [](Canvas& c, const Frame&) { bossStanding(c); });
  reg.add("level20/boss_kaiqiang", bossFiring, 1, 21);
}

}  // namespace assetgen
