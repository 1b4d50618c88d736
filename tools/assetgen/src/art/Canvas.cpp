/*
 * Turns shape calls into cairo paths on an in-memory ARGB32 image and paints them flat, by default
 * with an ink outline. Builders such as rect and poly only add to the current path; nothing shows
 * until fillInk, fill or stroke paints it, and those clear the path, so a second use needs it
 * built again. Lines, glows and captions build and paint in one call. They all draw through one
 * cairo context, so a transform or clip set by a caller affects them too.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>

#include "PngWriter.h"
#include "art/Palette.h"

namespace assetgen {

// The outline is a 36th of the shorter side, held between 1.2 and 3: 72 by 72 gives 2, 960 by 640
// gives 3. m_surface is declared before m_cr, so it exists when cairo_create needs it.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_outline(std::clamp(std::min(width, height) / 36.0, 1.2, 3.0)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

void Canvas::set(const Color& c) const { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a); }

void Canvas::rect(double x, double y, double w, double h) const {
  cairo_rectangle(m_cr, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) const {
  // Caps the radius at half the shorter side, so that the corner arcs can't overlap.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(m_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) const {
  // A zero scale would put the cairo context into an error state and stop later drawing, so flat
  // ellipses are skipped.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(m_cr);
  cairo_translate(m_cr, cx, cy);
  cairo_scale(m_cr, rx, ry);
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(m_cr);
  // Undoing the scale before the path is stroked keeps the outline equally wide all round; the
  // path keeps its shape.
  cairo_restore(m_cr);
}

void Canvas::poly(std::initializer_list<Pt> pts) const { polyRange(pts); }

void Canvas::fillInk(const Color& fill) const { fillInk(fill, m_outline); }

void Canvas::fillInk(const Color& fillColor, double outlineWidth) const {
  set(fillColor);
  cairo_fill_preserve(m_cr);
  if (outlineWidth > 0) {
    set(pal::ink.alpha(fillColor.a));
    cairo_set_line_width(m_cr, outlineWidth);
    cairo_stroke(m_cr);
  } else {
    // Without a stroke to clear it, the filled path would carry over into the next shape.
    cairo_new_path(m_cr);
  }
}

void Canvas::fill(const Color& fillColor) const {
  set(fillColor);
  cairo_fill(m_cr);
}

void Canvas::stroke(const Color& c, double width) const {
  set(c);
  cairo_set_line_width(m_cr, width);
  cairo_stroke(m_cr);
}

namespace {
void tracePolyline(cairo_t* cr, std::initializer_list<Pt> pts) {
  bool first = true;
  for (const Pt& p : pts) {
    if (first)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
    first = false;
  }
}
}  // namespace

void Canvas::inkLine(std::initializer_list<Pt> pts, double width, const Color& c) const {
  tracePolyline(m_cr, pts);
  set(pal::ink.alpha(c.a));
  // The wider ink stroke goes first, and the coloured one on the same path leaves a rim of
  // m_outline on either side.
  cairo_set_line_width(m_cr, width + 2 * m_outline);
  cairo_stroke_preserve(m_cr);
  set(c);
  cairo_set_line_width(m_cr, width);
  cairo_stroke(m_cr);
}

void Canvas::plainLine(std::initializer_list<Pt> pts, double width, const Color& c) const {
  tracePolyline(m_cr, pts);
  set(c);
  cairo_set_line_width(m_cr, width);
  cairo_stroke(m_cr);
}

void Canvas::glow(double cx, double cy, double r, const Color& c) const {
  if (r <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(m_cr, p);
  cairo_arc(m_cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(m_cr);
  cairo_pattern_destroy(p);
}

void Canvas::caption(const std::string& text, double cx, double cy, double size,
                     const Color& fillColor, double rim) const {
  cairo_save(m_cr);
  cairo_select_font_face(m_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(m_cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(m_cr, text.c_str(), &ext);
  // Subtracting the bearing centres the visible ink of the text, not its origin on the baseline.
  double x = cx - ext.width / 2 - ext.x_bearing;
  double y = cy - ext.height / 2 - ext.y_bearing;
  cairo_move_to(m_cr, x, y);
  cairo_text_path(m_cr, text.c_str());
  if (rim > 0) {
    set(pal::ink);
    cairo_set_line_width(m_cr, rim);
    cairo_stroke_preserve(m_cr);
  }
  set(fillColor);
  cairo_fill(m_cr);
  cairo_restore(m_cr);
}

void Canvas::arcMouth(double x, double y, double r) const {
  cairo_arc(m_cr, x, y - r * 0.5, r, 0.25 * M_PI, 0.75 * M_PI);
  stroke(pal::ink, std::max(1.0, r * 0.25));
}

bool Canvas::savePng(const std::string& path) const { return writeFastPng(m_surface, path); }

}  // namespace assetgen
