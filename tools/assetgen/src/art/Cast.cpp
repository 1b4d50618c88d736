// The cast: ready-made poses and how each character looks.
#include <algorithm>
#include <cmath>

#include "art/Figure.h"
#include "art/Palette.h"

namespace assetgen {

// The neutral base that aimPose and the standing figures build on. Fields not set here keep Pose's
// defaults.
Pose standPose() {
  Pose p;
  p.thighF = 0.06;
  p.thighB = -0.06;
  p.kneeF = 0.04;
  p.kneeB = 0.04;
  p.armF = 0.12;
  p.elbowF = 0.15;
  p.armB = -0.1;
  p.elbowB = 0.15;
  return p;
}

Pose walkPose(double phase) {
  double s = std::sin(2 * M_PI * phase);
  // Half a turn later, so s2 equals -s: at phase 0.25 the front thigh is at 0.42 and the back one
  // at -0.42. A phase from 0 to 1 covers one full cycle, so the walk loops.
  double s2 = std::sin(2 * M_PI * phase + M_PI);
  Pose p;
  p.thighF = 0.42 * s;
  p.thighB = 0.42 * s2;
  // Knee bends most while the leg swings forward.
  p.kneeF = 0.12 + 0.45 * std::max(0.0, std::cos(2 * M_PI * phase));
  p.kneeB = 0.12 + 0.45 * std::max(0.0, std::cos(2 * M_PI * phase + M_PI));
  // The arms take the opposite sign to the thigh of the same letter, which gives the natural
  // counter-swing.
  p.armF = -0.45 * s;
  p.armB = -0.45 * s2;
  p.elbowF = 0.35;
  p.elbowB = 0.35;
  p.lean = 0.04;
  return p;
}

// Uses the scheme of walkPose with larger swings. The added 0.1 shifts both thighs, which range
// from -0.65 to 0.85, and the knees bend between 0.3 and 1.2.
Pose runPose(double phase) {
  double s = std::sin(2 * M_PI * phase);
  double s2 = std::sin(2 * M_PI * phase + M_PI);
  Pose p;
  p.thighF = 0.75 * s + 0.1;
  p.thighB = 0.75 * s2 + 0.1;
  p.kneeF = 0.3 + 0.9 * std::max(0.0, std::cos(2 * M_PI * phase));
  p.kneeB = 0.3 + 0.9 * std::max(0.0, std::cos(2 * M_PI * phase + M_PI));
  p.armF = -0.8 * s;
  p.armB = -0.8 * s2;
  p.elbowF = 1.3;
  p.elbowB = 1.3;
  p.lean = 0.22;
  p.mouth = Pose::Mouth::Open;
  return p;
}

// Replaces only the arms and mouth of standPose. A quarter turn with a straight elbow holds the
// front arm level; bossFiring starts from this and adds its own raise and recoil.
Pose aimPose() {
  Pose p = standPose();
  p.armF = M_PI / 2;
  p.elbowF = 0.0;
  p.armB = 0.9;
  p.elbowB = 0.6;
  p.mouth = Pose::Mouth::Flat;
  return p;
}

// Like the other looks, sets only what differs from Look's defaults, so a changed default shows up
// in the characters that leave that field alone.
Look spyLook() {
  Look l;
  l.coat = pal::suit;
  l.trousers = pal::suit.shade(0.85);
  l.shirt = pal::shirt;
  l.tie = pal::tie;
  l.skin = pal::skin;
  l.hair = pal::hairDark;
  l.shoes = pal::shoe;
  l.hairStyle = Look::Hair::Slick;
  l.sunglasses = true;
  return l;
}

Look guardLook() {
  Look l;
  l.coat = pal::blue;
  l.trousers = pal::blueDark;
  l.shirt = pal::blueLight;
  l.tie = pal::ink;
  l.skin = pal::skin.shade(0.95);
  l.hair = pal::hairBrown;
  l.shoes = pal::shoe;
  l.hat = Look::Hat::Cap;
  l.hatColor = pal::blueDark;
  l.mustache = true;
  l.bulk = 1.15;
  return l;
}

Look watchmanLook() {
  // Starts from the guard, so tie, skin, hair, shoes and cap shape follow any change made there.
  // The mustache comes along too and has to be switched off below.
  Look l = guardLook();
  l.coat = hex(0x8a6d4b);
  l.trousers = hex(0x5e4a33);
  l.shirt = pal::khaki;
  l.hatColor = hex(0x5e4a33);
  l.mustache = false;
  l.stubble = true;
  l.bulk = 1.25;
  return l;
}

Look gunmanLook() {
  Look l;
  l.coat = pal::olive;
  l.trousers = pal::oliveDark;
  l.shirt = pal::khaki;
  l.skin = hex(0xe0ad82);
  l.hair = pal::hairDark;
  l.shoes = pal::shoe;
  l.hat = Look::Hat::Beanie;
  l.hatColor = pal::ink.shade(1.25);
  l.stubble = true;
  l.bulk = 1.2;
  return l;
}

Look thugLook() {
  Look l;
  l.coat = pal::red;
  l.shirt = pal::cream;
  l.stripes = true;
  l.trousers = pal::ink.shade(1.3);
  l.skin = pal::skin.shade(0.96);
  l.hair = pal::hairDark;
  l.shoes = pal::shoe;
  l.hat = Look::Hat::Beanie;
  l.hatColor = pal::ink.shade(1.2);
  l.mask = true;
  l.bulk = 1.25;
  return l;
}

// The story picture and the firing frames both use this look, so a change here shows in both. Its
// bulk of 2.5 is nearly twice the next largest in the cast, 1.3.
Look bossLook() {
  Look l;
  l.coat = pal::bossCoat;
  l.trousers = pal::bossCoat.shade(0.75);
  l.shirt = pal::redDark;
  l.tie = pal::ink;
  l.skin = hex(0xe3b08a);
  l.hair = pal::ink;
  l.shoes = pal::shoe;
  l.hairStyle = Look::Hair::Bald;
  l.hat = Look::Hat::Fedora;
  l.hatColor = pal::ink.shade(1.1);
  l.mustache = true;
  l.scar = true;
  l.bulk = 2.5;
  l.headScale = 1.22;
  return l;
}

Look henchmanLook() {
  Look l;
  l.coat = pal::blue;
  l.trousers = pal::blueDark;
  l.shirt = pal::white;
  l.stripes = true;
  l.skin = pal::skin.shade(0.93);
  l.hair = pal::hairDark;
  l.shoes = pal::white.shade(0.9);
  l.hat = Look::Hat::Bandana;
  l.hatColor = pal::red;
  l.sunglasses = true;
  l.bulk = 1.3;
  return l;
}

Look girlLook() {
  Look l;
  l.coat = pal::pink;
  l.trousers = pal::pink;
  // Alpha 0 makes the shirt colour fully transparent, while coat and trousers share one pink to go
  // with the skirt.
  l.shirt = Color{0, 0, 0, 0};
  l.skin = pal::skin;
  l.hair = pal::hairBlonde;
  l.shoes = pal::redDark;
  l.hairStyle = Look::Hair::Long;
  l.skirt = true;
  l.lashes = true;
  l.bulk = 0.85;
  l.headScale = 1.08;
  return l;
}

Look womanLook() {
  Look l;
  l.coat = pal::redDark;
  l.trousers = pal::ink.shade(1.2);
  l.shirt = Color{0, 0, 0, 0};
  l.skin = pal::skin.shade(0.97);
  l.hair = pal::ink.shade(1.1);
  l.shoes = pal::ink;
  l.hairStyle = Look::Hair::Ponytail;
  l.lashes = true;
  l.bulk = 0.9;
  return l;
}

}  // namespace assetgen
