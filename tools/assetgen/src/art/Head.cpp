// Heads: faces, hair and hats of the cast.
#include <algorithm>
#include <cmath>

#include "art/FigureRig.h"
#include "art/Palette.h"

namespace assetgen::rig {

namespace {

// Draws the hair that must sit behind the skull, so drawHead calls it before painting the face.
// Only Long and Ponytail have such a layer; other styles add nothing here. Offsets are multiples
// of rad from hc, with positive x towards the face and positive y up.
void drawBackHair(const Rig& r, const Look& look, V2 hc, double rad) {
  const Canvas& c = r.canvas();
  if (look.hairStyle == Look::Hair::Long) {
    cairo_t* cr = c.cr();
    Pt top = r.p(hc + V2{-0.01, rad * 1.12});
    Pt back = r.p(hc + V2{-rad * 1.25, -rad * 0.6});
    Pt low = r.p(hc + V2{-rad * 0.9, -rad * 2.3});
    Pt front = r.p(hc + V2{rad * 0.5, -rad * 1.6});
    Pt brow = r.p(hc + V2{rad * 1.05, rad * 0.1});
    cairo_move_to(cr, top.x, top.y);
    // The corner (back.x, top.y) serves as a control point, so the outline bulges out behind the
    // skull before dropping to low, 2.3 rad below the centre.
    cairo_curve_to(cr, back.x, top.y, back.x, back.y, low.x, low.y);
    cairo_curve_to(cr, (low.x + front.x) / 2, low.y, front.x, front.y, front.x, front.y);
    cairo_curve_to(cr, brow.x, front.y, brow.x, brow.y, brow.x, brow.y);
    cairo_close_path(cr);
    c.fillInk(look.hair);
  } else if (look.hairStyle == Look::Hair::Ponytail) {
    // With a half-width of 0.45 rad the tail spans 0.9 to 1.8 rad behind the centre. At this
    // height the head circle reaches about 0.92, so its later fill hides the join.
    Pt tail = r.p(hc + V2{-rad * 1.35, -rad * 0.4});
    c.ellipse(tail.x, tail.y, r.s(rad * 0.45), r.s(rad * 1.0));
    c.fillInk(look.hair);
  }
}

}  // namespace

// Adds an arc to the current path as straight pieces and leaves closing and filling to the caller,
// which may add another point first. Angle 0 is the front of the head, pi/2 the crown and pi the
// back. steps must be positive because it divides the sweep: 4 steps from 0 to pi give five
// points, pi/4 apart.
void arcPath(const Rig& r, V2 centre, double radius, double a0, double a1, int steps) {
  cairo_t* cr = r.canvas().cr();
  for (int i = 0; i <= steps; ++i) {
    double a = a0 + (a1 - a0) * i / steps;
    Pt p = r.p(centre + V2{std::cos(a) * radius, std::sin(a) * radius});
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
}

// Paints from back to front, so later blocks cover earlier ones and moving a block changes what
// stays visible. From the pose it reads only the eyes and the mouth; everything else comes from
// the look.
void drawHead(const Rig& r, const Look& look, const Pose& pose, V2 hc, double rad) {
  const Canvas& c = r.canvas();
  cairo_t* cr = c.cr();
  drawBackHair(r, look, hc, rad);
  Pt centre = r.p(hc);
  // Ear and head.
  Pt ear = r.p(hc + V2{-rad * 0.25, -rad * 0.05});
  c.circle(centre.x, centre.y, r.s(rad));
  c.fillInk(look.skin);
  c.ellipse(ear.x, ear.y, r.s(rad * 0.18), r.s(rad * 0.24));
  c.fillInk(look.skin.shade(0.92));
  // Nose.
  Pt nose = r.p(hc + V2{rad * 0.98, -rad * 0.08});
  c.ellipse(nose.x, nose.y, r.s(rad * 0.17), r.s(rad * 0.15));
  c.fillInk(look.skin.shade(0.95));

  if (look.stubble) {
    // The clip has to end with this block, or it would cut off the hair and hats that reach beyond
    // the skull. Its circle is half an outline smaller than the head, which keeps the shadow off
    // the ink line.
    Saved keep(c);
    c.circle(centre.x, centre.y, r.s(rad) - c.outline() / 2);
    cairo_clip(cr);
    Pt jaw = r.p(hc + V2{rad * 0.4, -rad * 0.95});
    c.ellipse(jaw.x, jaw.y, r.s(rad * 0.9), r.s(rad * 0.55));
    c.fill(pal::ink.alpha(0.22));
  }

  // Hair on top.
  switch (look.hairStyle) {
    case Look::Hair::Slick:
    case Look::Hair::Short:
    case Look::Hair::Ponytail:
      // The arc runs from about (1.00, 0.36) rad at the forehead over the crown to (-0.99, -0.39)
      // at the nape. The extra point pulls the hairline up to (-0.1, 0.35) before the path closes,
      // which leaves the face bare.
      arcPath(r, hc, rad * 1.06, 0.35, M_PI * 1.12);
      {
        Pt p = r.p(hc + V2{-rad * 0.1, rad * 0.35});
        cairo_line_to(cr, p.x, p.y);
      }
      cairo_close_path(cr);
      c.fillInk(look.hair);
      if (look.hairStyle == Look::Hair::Slick) {
        Pt a = r.p(hc + V2{-rad * 0.4, rad * 0.8});
        Pt b = r.p(hc + V2{rad * 0.4, rad * 0.85});
        c.plainLine({a, b}, r.s(rad * 0.08), look.hair.shade(1.5));
      }
      break;
    case Look::Hair::Long:
      // This arc starts slightly below the centre line, so hair also falls beside the front of the
      // face. Its edge passes close to the front eye, which stays visible because the eyes are
      // painted later.
      arcPath(r, hc, rad * 1.08, -0.1, M_PI * 1.05);
      {
        Pt p = r.p(hc + V2{rad * 0.3, rad * 0.3});
        cairo_line_to(cr, p.x, p.y);
      }
      cairo_close_path(cr);
      c.fillInk(look.hair);
      break;
    case Look::Hair::Bald: {
      Pt shine = r.p(hc + V2{rad * 0.1, rad * 0.6});
      c.ellipse(shine.x, shine.y, r.s(rad * 0.3), r.s(rad * 0.14));
      c.fill(pal::white.alpha(0.55));
      break;
    }
  }

  // Eyes.
  Pt eyeF = r.p(hc + V2{rad * 0.58, rad * 0.14});
  Pt eyeB = r.p(hc + V2{rad * 0.12, rad * 0.14});
  double er = r.s(rad * 0.15);
  // The mask is filled with ink before the eyes are drawn, which is why the eye dots below switch
  // to white when it is worn.
  if (look.mask) {
    Pt m0 = r.p(hc + V2{-rad * 0.9, rad * 0.3});
    Pt m1 = r.p(hc + V2{rad * 1.0, rad * 0.3});
    Pt m2 = r.p(hc + V2{rad * 1.0, -rad * 0.05});
    Pt m3 = r.p(hc + V2{-rad * 0.9, -rad * 0.05});
    c.poly({m0, m1, m2, m3});
    c.fillInk(pal::ink);
  }
  // Sunglasses replace the eyes altogether: the pose's eye state, the angry brow and the lashes
  // have no effect while they are on.
  if (look.sunglasses) {
    Pt g0 = r.p(hc + V2{-rad * 0.2, rad * 0.28});
    Pt g1 = r.p(hc + V2{rad * 0.98, rad * 0.28});
    Pt g2 = r.p(hc + V2{rad * 0.92, -rad * 0.05});
    Pt g3 = r.p(hc + V2{rad * 0.5, -rad * 0.08});
    Pt g4 = r.p(hc + V2{-rad * 0.15, -rad * 0.02});
    c.poly({g0, g1, g2, g3, g4});
    c.fillInk(pal::ink.shade(0.8), c.outline() * 0.6);
    Pt glint = r.p(hc + V2{rad * 0.55, rad * 0.16});
    c.ellipse(glint.x, glint.y, r.s(rad * 0.14), r.s(rad * 0.05));
    c.fill(pal::white.alpha(0.7));
  } else {
    for (Pt e : {eyeB, eyeF}) {
      switch (pose.eyes) {
        case Pose::Eyes::Open:
        case Pose::Eyes::Angry:
        case Pose::Eyes::Wide:
          c.circle(e.x, e.y, pose.eyes == Pose::Eyes::Wide ? er * 1.4 : er);
          c.fill(look.mask ? pal::white : pal::ink);
          if (pose.eyes == Pose::Eyes::Wide) {
            // e is already a canvas point, so this sideways shift does not go through r.p and must
            // be multiplied by facing() to follow the figure's direction.
            c.circle(e.x + r.facing() * er * 0.3, e.y, er * 0.6);
            c.fill(pal::ink);
          }
          break;
        case Pose::Eyes::Closed:
          c.plainLine({{e.x - er, e.y}, {e.x + er, e.y}}, er * 0.6, pal::ink);
          break;
        case Pose::Eyes::Crossed:
          c.plainLine({{e.x - er, e.y - er}, {e.x + er, e.y + er}}, er * 0.5, pal::ink);
          c.plainLine({{e.x - er, e.y + er}, {e.x + er, e.y - er}}, er * 0.5, pal::ink);
          break;
      }
    }
    if (pose.eyes == Pose::Eyes::Angry) {
      Pt b0 = r.p(hc + V2{rad * 0.2, rad * 0.42});
      Pt b1 = r.p(hc + V2{rad * 0.8, rad * 0.28});
      c.plainLine({b0, b1}, r.s(rad * 0.09), pal::ink);
    }
    if (look.lashes) {
      Pt l0 = r.p(hc + V2{rad * 0.62, rad * 0.2});
      Pt l1 = r.p(hc + V2{rad * 0.78, rad * 0.32});
      c.plainLine({l0, l1}, r.s(rad * 0.06), pal::ink);
    }
  }

  // Mouth.
  Pt m = r.p(hc + V2{rad * 0.55, -rad * 0.45});
  double mw = r.s(rad * 0.3);
  switch (pose.mouth) {
    case Pose::Mouth::Smile:
      // Canvas y grows downwards, so angles around pi/2 trace the bottom of the circle. The middle
      // lands 0.4 mw below m and the ends about 0.29 mw below, which turns the corners up.
      // cairo_arc would draw a line from any pending current point, so the path must be empty
      // here.
      cairo_arc(cr, m.x, m.y - mw * 0.6, mw, 0.35 * M_PI, 0.65 * M_PI);
      c.stroke(pal::ink, r.s(rad * 0.08));
      break;
    case Pose::Mouth::Grin:
      cairo_move_to(cr, m.x - mw, m.y - mw * 0.2);
      cairo_curve_to(cr, m.x - mw * 0.5, m.y + mw * 0.9, m.x + mw * 0.5, m.y + mw * 0.9, m.x + mw,
                     m.y - mw * 0.2);
      cairo_close_path(cr);
      c.fillInk(pal::white, r.s(rad * 0.06));
      break;
    case Pose::Mouth::Open:
      c.ellipse(m.x, m.y, mw * 0.55, mw * 0.7);
      c.fillInk(pal::redDark, r.s(rad * 0.05));
      break;
    case Pose::Mouth::Frown:
      // Here the angles trace the top of a circle centred below the mouth, so the middle is higher
      // than the corners.
      cairo_arc(cr, m.x, m.y + mw * 0.9, mw, 1.3 * M_PI, 1.7 * M_PI);
      c.stroke(pal::ink, r.s(rad * 0.08));
      break;
    case Pose::Mouth::Flat:
      c.plainLine({{m.x - mw * 0.6, m.y}, {m.x + mw * 0.6, m.y}}, r.s(rad * 0.08), pal::ink);
      break;
  }
  if (look.mustache) {
    Pt a = r.p(hc + V2{rad * 0.25, -rad * 0.3});
    Pt b = r.p(hc + V2{rad * 1.0, -rad * 0.32});
    c.inkLine({a, b}, r.s(rad * 0.16), look.hair);
  }
  if (look.scar) {
    Pt a = r.p(hc + V2{rad * 0.15, rad * 0.45});
    Pt b = r.p(hc + V2{rad * 0.45, -rad * 0.2});
    c.plainLine({a, b}, r.s(rad * 0.06), pal::redDark);
  }

  // Hats.
  switch (look.hat) {
    case Look::Hat::None:
      break;
    case Look::Hat::Cap: {
      // Radius 1.1 clears the hair arcs of 1.06 and 1.08, so the cap covers the crown. Closing the
      // path draws a straight lower edge, and hair beneath it still shows.
      arcPath(r, hc, rad * 1.1, 0.15, M_PI - 0.05);
      cairo_close_path(cr);
      c.fillInk(look.hatColor);
      Pt v0 = r.p(hc + V2{rad * 0.6, rad * 0.32});
      Pt v1 = r.p(hc + V2{rad * 1.65, rad * 0.2});
      c.inkLine({v0, v1}, r.s(rad * 0.16), look.hatColor.shade(0.7));
      Pt badge = r.p(hc + V2{rad * 0.55, rad * 0.65});
      c.circle(badge.x, badge.y, r.s(rad * 0.14));
      c.fillInk(pal::gold, c.outline() * 0.6);
      break;
    }
    case Look::Hat::Beanie: {
      arcPath(r, hc + V2{0, rad * 0.05}, rad * 1.1, 0.05, M_PI - 0.05);
      cairo_close_path(cr);
      c.fillInk(look.hatColor);
      Pt b0 = r.p(hc + V2{-rad * 1.08, rad * 0.28});
      Pt b1 = r.p(hc + V2{rad * 1.08, rad * 0.28});
      c.inkLine({b0, b1}, r.s(rad * 0.22), look.hatColor.shade(0.8));
      break;
    }
    case Look::Hat::Beret: {
      Pt t = r.p(hc + V2{-rad * 0.2, rad * 0.85});
      c.ellipse(t.x, t.y, r.s(rad * 1.1), r.s(rad * 0.35));
      c.fillInk(look.hatColor);
      break;
    }
    case Look::Hat::Fedora: {
      Pt b0 = r.p(hc + V2{-rad * 1.5, rad * 0.45});
      Pt b1 = r.p(hc + V2{rad * 1.6, rad * 0.45});
      Pt crown0 = r.p(hc + V2{-rad * 0.85, rad * 0.45});
      Pt crown1 = r.p(hc + V2{-rad * 0.75, rad * 1.35});
      Pt crown2 = r.p(hc + V2{rad * 0.85, rad * 1.3});
      Pt crown3 = r.p(hc + V2{rad * 0.9, rad * 0.45});
      // Crown, band and brim go in this order so that the brim hides the crown's lower edge at
      // 0.45. The band is 0.18 thick around 0.62, so it starts at 0.53, just above the brim's
      // 0.52.
      c.poly({crown0, crown1, crown2, crown3});
      c.fillInk(look.hatColor);
      Pt band0 = r.p(hc + V2{-rad * 0.83, rad * 0.62});
      Pt band1 = r.p(hc + V2{rad * 0.88, rad * 0.62});
      c.plainLine({band0, band1}, r.s(rad * 0.18), pal::redDark);
      c.inkLine({b0, b1}, r.s(rad * 0.14), look.hatColor);
      break;
    }
    case Look::Hat::Bandana: {
      arcPath(r, hc, rad * 1.07, 0.2, M_PI * 1.05);
      cairo_close_path(cr);
      c.fillInk(look.hatColor);
      Pt k = r.p(hc + V2{-rad * 1.1, rad * 0.2});
      Pt k1 = r.p(hc + V2{-rad * 1.7, -rad * 0.1});
      Pt k2 = r.p(hc + V2{-rad * 1.5, rad * 0.4});
      c.poly({k, k1, k2});
      c.fillInk(look.hatColor);
      break;
    }
  }
}

}  // namespace assetgen::rig
