#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "art/Color.h"

namespace assetgen {

struct Pt {
  double x = 0, y = 0;
};

// A transparent ARGB32 cairo surface with the pack's drawing conventions:
// shapes are filled flat and outlined in ink with a width that suits the size.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return m_cr; }
  cairo_surface_t* surface() const { return m_surface; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  double w() const { return m_width; }
  double h() const { return m_height; }

  double outline() const { return m_outline; }
  void setOutline(double width) { m_outline = width; }

  void set(const Color& c) const;

  // Path builders (add to the current path).
  void rect(double x, double y, double w, double h) const;
  void roundRect(double x, double y, double w, double h, double r) const;
  void ellipse(double cx, double cy, double rx, double ry) const;
  void circle(double cx, double cy, double r) const { ellipse(cx, cy, r, r); }
  void poly(std::initializer_list<Pt> pts) const;
  template <typename Range>
  void polyRange(const Range& pts) const {
    bool first = true;
    for (const Pt& p : pts) {
      if (first)
        cairo_move_to(m_cr, p.x, p.y);
      else
        cairo_line_to(m_cr, p.x, p.y);
      first = false;
    }
    cairo_close_path(m_cr);
  }

  // Fill the current path flat and outline it in ink; clears the path.
  void fillInk(const Color& fill) const;
  void fillInk(const Color& fill, double outlineWidth) const;
  // Fill only (no outline); clears the path.
  void fill(const Color& fill) const;
  // Stroke only; clears the path.
  void stroke(const Color& c, double width) const;

  // A thick stroke with an ink rim, round caps: limbs, poles, cords.
  void inkLine(std::initializer_list<Pt> pts, double width, const Color& c) const;
  void plainLine(std::initializer_list<Pt> pts, double width, const Color& c) const;

  // Soft radial glow (no outline).
  void glow(double cx, double cy, double r, const Color& c) const;

  // Text centred on (cx, cy), DejaVu Sans bold, with an ink rim.
  void caption(const std::string& text, double cx, double cy, double size, const Color& fill,
               double rim) const;

  // A small smiling arc centred below (x, y).
  void arcMouth(double x, double y, double r) const;

  bool savePng(const std::string& path) const;

 private:
  int m_width;
  int m_height;
  double m_outline;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// Save/restore guard for cairo transforms.
class Saved {
 public:
  explicit Saved(const Canvas& c) : m_cr(c.cr()) { cairo_save(m_cr); }
  ~Saved() { cairo_restore(m_cr); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* m_cr;
};

}  // namespace assetgen
