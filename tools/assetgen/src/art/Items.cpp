// Loose items: extinguisher, hammer, bottle, clock, key, banknote, guns, flowers, bullet.
#include <cmath>

#include "art/ArtRegistry.h"
#include "art/Palette.h"
#include "art/Props.h"

namespace assetgen {

namespace {

void extinguisher(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  cairo_t* cr = c.cr();
  double bx = w * 0.12, bw = w * 0.62, top = h * 0.26;
  // Cylinder.
  c.roundRect(bx, top, bw, h - top - o / 2, bw * 0.4);
  c.fillInk(pal::red);
  c.rect(bx + bw * 0.12, top + h * 0.22, bw * 0.76, h * 0.2);
  c.fillInk(pal::cream, o * 0.7);
  c.rect(bx + bw * 0.3, top + h * 0.27, bw * 0.4, h * 0.03);
  c.fill(pal::red);
  c.plainLine({{bx + bw * 0.2, top + h * 0.08}, {bx + bw * 0.2, h - h * 0.1}}, bw * 0.12,
              pal::white.alpha(0.4));
  // Valve head and lever.
  c.rect(bx + bw * 0.3, top - h * 0.08, bw * 0.4, h * 0.09);
  c.fillInk(pal::ink.shade(1.6));
  c.poly({{bx + bw * 0.2, top - h * 0.1},
          {bx + bw * 1.05, top - h * 0.16},
          {bx + bw * 1.05, top - h * 0.12},
          {bx + bw * 0.3, top - h * 0.05}});
  c.fillInk(pal::metal);
  // Hose curving round to a nozzle that points right.
  cairo_move_to(cr, bx + bw * 0.6, top - h * 0.04);
  cairo_curve_to(cr, w * 0.98, top - h * 0.02, w * 0.98, top + h * 0.2, w * 0.86, top + h * 0.32);
  c.stroke(pal::ink, o * 3.2);
  cairo_move_to(cr, bx + bw * 0.6, top - h * 0.04);
  cairo_curve_to(cr, w * 0.98, top - h * 0.02, w * 0.98, top + h * 0.2, w * 0.86, top + h * 0.32);
  c.stroke(pal::ink.shade(1.7), o * 1.4);
  c.poly({{w * 0.8, top + h * 0.3},
          {w * 0.96, top + h * 0.36},
          {w * 0.9, top + h * 0.42},
          {w * 0.76, top + h * 0.36}});
  c.fillInk(pal::ink.shade(1.4), o * 0.7);
  c.roundRect(bx + bw * 0.2, top - h * 0.2, bw * 0.5, h * 0.1, 2);
  c.fillInk(pal::ink.shade(1.6), o * 0.7);
}

// A hammer standing on its steel head, drawn round the origin (w x h): the
// weight that drops onto the extinguisher's lever in level 2.
void hammer(Canvas& c, double w, double h) {
  const double o = c.outline();
  const double headH = h * 0.33, headTop = h / 2 - headH;
  const double handleW = w * 0.36, top = -h / 2;
  // Wooden handle with a red rubber grip at its free end.
  c.roundRect(-handleW / 2, top, handleW, h - headH + o, handleW / 2);
  c.fillInk(pal::woodLight);
  c.plainLine({{handleW * 0.12, top + h * 0.38}, {handleW * 0.12, headTop - o}}, handleW * 0.2,
              pal::wood);
  const double gripH = h * 0.3;
  c.roundRect(-handleW / 2 - o * 0.5, top, handleW + o, gripH, handleW * 0.55);
  c.fillInk(pal::red);
  for (int i = 1; i <= 3; ++i) {
    const double y = top + gripH * (0.22 + 0.2 * i);
    c.plainLine({{-handleW / 2 + o, y}, {handleW / 2 - o, y}}, o * 0.7, pal::redDark);
  }
  c.plainLine({{-handleW * 0.18, top + o * 2}, {-handleW * 0.18, top + gripH * 0.3}},
              handleW * 0.18, pal::white.alpha(0.55));
  // Steel head, wider at its striking faces than where the handle goes in,
  // with a shine along its top.
  const double left = -w / 2 + o / 2, right = w / 2 - o / 2, bottom = h / 2 - o / 2;
  const double waist = headH * 0.14;
  c.poly({{left, headTop},
          {-handleW * 0.9, headTop + waist},
          {handleW * 0.9, headTop + waist},
          {right, headTop},
          {right, bottom},
          {handleW * 0.9, bottom - waist},
          {-handleW * 0.9, bottom - waist},
          {left, bottom}});
  c.fillInk(pal::metal);
  const double face = w * 0.14;
  c.rect(left, headTop, face, bottom - headTop);
  c.fillInk(pal::metalDark);
  c.rect(right - face, headTop, face, bottom - headTop);
  c.fillInk(pal::metalDark);
  c.plainLine({{-handleW * 0.8, headTop + headH * 0.36}, {handleW * 0.8, headTop + headH * 0.36}},
              headH * 0.16, pal::metalLight);
}

void alarmClock(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  double cx = w / 2, cy = h / 2 + 2, r = std::min(w, h) * 0.36;
  c.circle(cx - r * 0.7, cy - r * 0.85, r * 0.34);
  c.fillInk(pal::gold);
  c.circle(cx + r * 0.7, cy - r * 0.85, r * 0.34);
  c.fillInk(pal::gold);
  c.inkLine({{cx - r * 0.6, cy + r * 0.9}, {cx - r * 0.85, cy + r * 1.15}}, o * 1.2, pal::ink);
  c.inkLine({{cx + r * 0.6, cy + r * 0.9}, {cx + r * 0.85, cy + r * 1.15}}, o * 1.2, pal::ink);
  c.circle(cx, cy, r);
  c.fillInk(pal::red, o * 1.2);
  c.circle(cx, cy, r * 0.78);
  c.fillInk(pal::cream, o * 0.8);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    c.circle(cx + std::cos(a) * r * 0.64, cy + std::sin(a) * r * 0.64, i % 3 == 0 ? 1.6 : 0.9);
    c.fill(pal::ink);
  }
  c.plainLine({{cx, cy}, {cx, cy - r * 0.55}}, o * 0.9, pal::ink);
  c.plainLine({{cx, cy}, {cx + r * 0.38, cy + r * 0.12}}, o * 0.9, pal::ink);
  c.circle(cx, cy, 1.8);
  c.fill(pal::red);
}

void smallGun(Canvas& c, double scale) {
  // Pistol lying on its side, pointing right. The bullet count is written
  // just right of the picture, so the muzzle stops short of its right edge.
  double w = c.w(), h = c.h();
  Saved keep(c);
  cairo_translate(c.cr(), w * 0.16, h * 0.45);
  drawPistolShape(c, 0, 0, w * 0.62 * scale, 0);
}

void flowersOnFloor(Canvas& c) {
  double w = c.w(), h = c.h();
  Saved keep(c);
  cairo_translate(c.cr(), w * 0.46, h * 0.62);
  cairo_rotate(c.cr(), -M_PI / 2 + 0.18);
  drawBouquet(c, 0, w * 0.08, w * 0.5, 1);
}

void bullet(Canvas& c) {
  double w = c.w(), h = c.h(), o = c.outline();
  cairo_t* cr = c.cr();
  // Speed lines trail to the right; the tip points left.
  for (int i = 0; i < 3; ++i) {
    double y = h * (0.3 + 0.2 * i);
    c.plainLine({{w * 0.55, y}, {w * (0.92 - 0.06 * (i % 2)), y}}, 1.6, pal::white.alpha(0.8));
  }
  cairo_move_to(cr, w * 0.06, h / 2);
  cairo_curve_to(cr, w * 0.12, h * 0.18, w * 0.2, h * 0.2, w * 0.3, h * 0.2);
  cairo_line_to(cr, w * 0.56, h * 0.2);
  cairo_line_to(cr, w * 0.56, h * 0.8);
  cairo_line_to(cr, w * 0.3, h * 0.8);
  cairo_curve_to(cr, w * 0.2, h * 0.8, w * 0.12, h * 0.82, w * 0.06, h / 2);
  cairo_close_path(cr);
  c.fillInk(pal::gold, o);
  c.rect(w * 0.5, h * 0.2, w * 0.1, h * 0.6);
  c.fillInk(pal::goldDark, o);
  c.plainLine({{w * 0.18, h * 0.33}, {w * 0.45, h * 0.33}}, 1.5, pal::cream);
}

}  // namespace

void registerProps(ArtRegistry& reg) {
  reg.add("929", [](Canvas& c, const Frame&) { extinguisher(c); });
  reg.add("543", [](Canvas& c, const Frame&) {
    drawBottleShape(c, c.outline(), c.outline(), c.w() - 2 * c.outline(), c.h() - 2 * c.outline(),
                    true);
  });
  reg.add("543_result", [](Canvas& c, const Frame&) {
    Saved keep(c);
    cairo_translate(c.cr(), c.w() / 2, c.h() / 2);
    cairo_rotate(c.cr(), 0.28);
    double bw = 26, bh = 70;
    drawBottleShape(c, -bw / 2, -bh / 2, bw, bh, false);
  });
  reg.add("level2/trigger", [](Canvas& c, const Frame&) {
    Saved keep(c);
    cairo_translate(c.cr(), c.w() / 2, c.h() / 2);
    hammer(c, c.w() - c.outline(), c.h() - c.outline());
  });
  // Spent: it has struck the lever and tipped over. The picture does not
  // turn with its body, which ends up lying on its side, its middle 15
  // points above the floor: the hammer is drawn high and short enough for
  // its head to stay in sight then.
  reg.add("level2/trigger_result", [](Canvas& c, const Frame&) {
    Saved keep(c);
    cairo_translate(c.cr(), c.w() / 2, c.h() / 2 - 5);
    cairo_rotate(c.cr(), 0.55);
    hammer(c, 24, 54);
  });
  reg.add("level3/clock", [](Canvas& c, const Frame&) { alarmClock(c); });
  for (const char* key : {"level3/yaosi", "level17/yaosi"})
    reg.add(key, [](Canvas& c, const Frame&) { drawKeyShape(c, 1, 1, c.w() - 2, c.h() - 2); });
  reg.add("level17/2099", [](Canvas& c, const Frame&) {
    drawBanknote(c, c.outline(), c.outline(), c.w() - 2 * c.outline(), c.h() - 2 * c.outline());
  });
  reg.add("level17/qiang17", [](Canvas& c, const Frame&) { smallGun(c, 1.0); });
  reg.add("smallqiang", [](Canvas& c, const Frame&) { smallGun(c, 0.8); });
  reg.add("hua1", [](Canvas& c, const Frame&) { flowersOnFloor(c); });
  reg.add("level20/zidan", [](Canvas& c, const Frame&) { bullet(c); });
}

}  // namespace assetgen
