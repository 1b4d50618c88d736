// The character puppet: limbs, torso and held props around the head.
#include "art/Figure.h"

#include <algorithm>
#include <cmath>

#include "art/FigureRig.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

using namespace rig;

namespace {

// Joint positions in figure units. The points are absolute, so a limb has to be rebuilt whenever
// its root moves.
struct Limb {
  V2 root, mid, end;
  double endAngle;  // direction of the lower segment, from hanging down
};

Limb leg(V2 hip, double thigh, double knee) {
  V2 k = hip + dirDown(thigh) * kThigh;
  // The knee is subtracted, so a positive value folds the shin backwards: thigh 0.3 with knee 0.5
  // leaves the shin at -0.2.
  double shinAngle = thigh - knee;
  return {hip, k, k + dirDown(shinAngle) * kShin, shinAngle};
}

Limb arm(V2 shoulder, double a, double elbow) {
  V2 e = shoulder + dirDown(a) * kUpperArm;
  // The elbow is added, the opposite of the knee, so a positive value swings the forearm forwards.
  double fore = a + elbow;
  return {shoulder, e, e + dirDown(fore) * kForearm, fore};
}

void drawLeg(const Rig& r, const Limb& l, double width, const Color& cloth, const Color& shoe) {
  const Canvas& c = r.canvas();
  c.inkLine({r.p(l.root), r.p(l.mid), r.p(l.end)}, r.s(width), cloth);
  // Shoe: a rounded wedge pointing forward from the ankle.
  V2 heel = l.end + V2{-0.025, -0.02};
  V2 toe = l.end + V2{0.06, -0.022};
  Pt a = r.p(heel), b = r.p(toe), top = r.p(l.end + V2{0.01, 0.012});
  cairo_t* cr = c.cr();
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x, top.y, top.x, top.y, b.x, (b.y + top.y) / 2);
  // These small offsets are plain pixels that bypass r.p, so the horizontal one needs the facing
  // sign applied by hand.
  cairo_curve_to(cr, b.x + r.facing() * r.s(0.012), b.y, b.x, b.y + r.s(0.012), b.x, b.y);
  cairo_line_to(cr, a.x, a.y);
  cairo_close_path(cr);
  c.fillInk(shoe);
}

void drawArm(const Rig& r, const Limb& l, double width, const Color& cloth, const Color& skin) {
  const Canvas& c = r.canvas();
  c.inkLine({r.p(l.root), r.p(l.mid), r.p(l.end)}, r.s(width), cloth);
  // The hand sits slightly beyond the wrist, along the forearm, and covers the end of the sleeve.
  Pt hand = r.p(l.end + dirDown(l.endAngle) * 0.012);
  c.circle(hand.x, hand.y, r.s(0.032));
  c.fillInk(skin);
}

void drawHeld(const Rig& r, const Limb& l, const FigureStyle& style, const Look& look) {
  const Canvas& c = r.canvas();
  cairo_t* cr = c.cr();
  Pt hand = r.p(l.end);
  V2 d = dirDown(l.endAngle);
  // Forearm direction as a canvas angle: v is negated because canvas y points down, and u is
  // mirrored by the facing. An arm held straight forward gives 0 facing right and half a turn
  // facing left.
  double ang = std::atan2(-d.v, r.facing() * d.u);
  Saved keep(c);
  cairo_translate(cr, hand.x, hand.y);
  switch (style.held) {
    case Held::Pistol: {
      cairo_rotate(cr, ang);
      // Pointing left means a rotation of about half a turn, which would put the gun upside down;
      // flipping its y axis keeps the right side up.
      cairo_scale(cr, 1, std::cos(ang) >= 0 ? 1 : -1);
      drawPistolShape(c, r.s(0.0), r.s(-0.02), r.s(0.17), style.flash);
      break;
    }
    case Held::Rifle: {
      cairo_rotate(cr, ang);
      cairo_scale(cr, 1, std::cos(ang) >= 0 ? 1 : -1);
      drawRifleShape(c, r.s(-0.16), r.s(-0.02), r.s(0.42), style.flash);
      break;
    }
    case Held::Flowers:
      // No rotation here, so the bouquet stays upright whatever the angle of the arm.
      drawBouquet(c, r.facing() * r.s(0.02), r.s(-0.02), r.s(0.2), r.facing());
      break;
    case Held::Money:
      cairo_rotate(cr, -0.3 * r.facing());
      drawBanknote(c, -r.s(0.06), -r.s(0.07), r.s(0.12), r.s(0.06));
      break;
    case Held::Bottle:
      cairo_rotate(cr, ang - M_PI / 2 * r.facing());
      drawBottleShape(c, -r.s(0.025), -r.s(0.13), r.s(0.05), r.s(0.13), true);
      break;
    case Held::None:
    case Held::Girl:
      break;
  }
  (void)look;
}

}  // namespace

// Solves the whole skeleton in height units first, then paints from back to front: far arm, legs,
// torso, clothing details, head, near arm and prop. Later parts cover earlier ones, so moving a
// call changes what overlaps.
void drawFigure(const Canvas& c, double footX, double groundY, double height, int facing,
                const Look& look, const Pose& pose, const FigureStyle& style, double rotation) {
  Rig r(c, height, facing);
  cairo_t* cr = c.cr();
  Saved keep(c);
  // Moving the origin to the feet before rotating makes them the pivot of a fall.
  cairo_translate(cr, footX, groundY);
  cairo_rotate(cr, rotation);

  // 0.46 is kThigh + kShin, so straight legs end at v = 0.
  V2 hip{0, 0.46 - pose.crouch};
  Limb legF = leg(hip, pose.thighF, pose.kneeF);
  Limb legB = leg(hip, pose.thighB, pose.kneeB);
  if (style.autoGround) {
    // Keeps the lower ankle 0.042 above the ground to leave room for the shoe. With straight legs
    // and no crouch the lowest value is -0.042, so the hip rises to 0.502.
    double lowest = std::min(legF.end.v, legB.end.v) - 0.042;
    hip.v -= lowest;
    legF = leg(hip, pose.thighF, pose.kneeF);
    legB = leg(hip, pose.thighB, pose.kneeB);
  }

  // Torso frame: axis runs from hip to shoulder and across points forward at a right angle to it.
  // Clothing placed with these two tilts along with the lean.
  V2 axis{std::sin(pose.lean), std::cos(pose.lean)};
  V2 across{std::cos(pose.lean), -std::sin(pose.lean)};
  V2 shoulder = hip + axis * kTorso;
  double rad = 0.1 * look.headScale;
  // The head takes only 0.6 of the lean, so it stays more upright than the torso. Including rad in
  // the distance keeps an enlarged head clear of the shoulders.
  V2 headC = shoulder + V2{std::sin(pose.lean * 0.6 + pose.headTilt * 0.2) * (0.03 + rad) + 0.01,
                           std::cos(pose.lean * 0.6) * (0.03 + rad)};
  Limb armF = arm(shoulder + across * 0.02 + axis * -0.03, pose.armF, pose.elbowF);
  Limb armB = arm(shoulder + across * -0.02 + axis * -0.03, pose.armB, pose.elbowB);

  // The square root makes limbs thicken more slowly than the torso: bulk 1.44 widens the torso by
  // 1.44 but the limbs by 1.2.
  double legW = 0.072 * std::sqrt(look.bulk);
  double armW = 0.058 * std::sqrt(look.bulk);
  Color legColor = look.skirt ? look.skin : look.trousers;

  // The far arm and leg are painted first and in darker shades, which sets them apart from the
  // near ones.
  drawArm(r, armB, armW, look.coat.shade(0.82), look.skin.shade(0.92));
  drawLeg(r, legB, legW * (look.skirt ? 0.7 : 1.0), legColor.shade(0.85), look.shoes.shade(0.9));
  drawLeg(r, legF, legW * (look.skirt ? 0.7 : 1.0), legColor, look.shoes);

  // Torso.
  double hw = 0.085 * look.bulk;
  double sw = 0.1 * look.bulk;
  auto at = [&](V2 base, double side, double half) { return r.p(base + across * (side * half)); };
  Pt h0 = at(hip, -1, hw), h1 = at(hip, 1, hw);
  Pt s0 = at(shoulder, -1, sw), s1 = at(shoulder, 1, sw);
  // Used as both control points of the front edge, it pulls that curve forward into a belly that
  // grows with bulk.
  Pt belly = r.p(hip + axis * 0.13 + across * (hw + 0.03 * look.bulk));
  cairo_move_to(cr, h0.x, h0.y);
  cairo_line_to(cr, s0.x, s0.y);
  cairo_curve_to(cr, s0.x, s0.y - r.s(0.03), s1.x, s1.y - r.s(0.03), s1.x, s1.y);
  cairo_curve_to(cr, belly.x, belly.y, belly.x, belly.y, h1.x, h1.y);
  cairo_close_path(cr);
  c.fillInk(look.coat);
  if (look.stripes) {
    // The clip must end with this block, otherwise everything drawn afterwards would be cut to the
    // torso.
    Saved clip(c);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_line_to(cr, s0.x, s0.y);
    cairo_line_to(cr, s1.x, s1.y);
    cairo_curve_to(cr, belly.x, belly.y, belly.x, belly.y, h1.x, h1.y);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 1; i < 6; ++i) {
      V2 a = hip + axis * (kTorso * i / 6.0);
      // The stripes are deliberately longer than a torso of normal bulk is wide; the clip trims
      // them to its curved edge.
      Pt p0 = r.p(a + across * -0.2), p1 = r.p(a + across * 0.2);
      c.plainLine({p0, p1}, r.s(0.022), look.shirt);
    }
  }
  // Shirt opening and tie.
  if (look.shirt.a > 0 && !look.stripes) {
    V2 neck = shoulder + across * 0.025;
    double vw = std::sqrt(look.bulk);
    Pt n0 = r.p(neck + across * (-0.035 * vw)), n1 = r.p(neck + across * (0.045 * vw));
    Pt v = r.p(neck + axis * (-0.1 * vw) + across * 0.012);
    c.poly({n0, n1, v});
    c.fillInk(look.shirt, c.outline() * 0.7);
    if (look.tie.a > 0) {
      Pt t0 = r.p(neck + axis * -0.01 + across * -0.006);
      Pt t1 = r.p(neck + axis * -0.01 + across * 0.026);
      Pt t2 = r.p(neck + axis * -0.085 + across * 0.014);
      Pt t3 = r.p(neck + axis * -0.105 + across * 0.008);
      c.poly({t0, t1, t2, t3});
      c.fillInk(look.tie, c.outline() * 0.6);
    }
  }
  if (look.skirt) {
    Pt k0 = at(hip + axis * 0.03, -1, hw * 1.05), k1 = at(hip + axis * 0.03, 1, hw * 1.05);
    // The hem hangs 0.2 below the hip, just short of the 0.235 thigh, and covers the tops of the
    // legs painted earlier.
    Pt k2 = r.p(hip + axis * -0.2 + across * 0.15), k3 = r.p(hip + axis * -0.2 + across * -0.13);
    c.poly({k0, k1, k2, k3});
    c.fillInk(look.coat);
    Pt f0 = r.p(hip + axis * -0.17 + across * 0.145),
       f1 = r.p(hip + axis * -0.17 + across * -0.125);
    c.plainLine({f0, f1}, r.s(0.02), pal::white.alpha(0.6));
  }

  // Comes before the near arm so that a raised hand or prop passes in front of the face.
  drawHead(r, look, pose, headC, rad);
  drawArm(r, armF, armW, look.coat, look.skin);
  if (style.held != Held::None) drawHeld(r, armF, style, look);
  if (style.held == Held::Pistol || style.held == Held::Rifle) {
    // Redraw the hand over the grip.
    Pt hand = r.p(armF.end + dirDown(armF.endAngle) * 0.012);
    c.circle(hand.x, hand.y, r.s(0.032));
    c.fillInk(look.skin);
  }
}

}  // namespace assetgen
