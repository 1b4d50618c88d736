/*
 * Paints a catalogue of a finished pack: manifest entries become labelled tiles, and each tile is
 * drawn into a 12-column grid as checkerboard, picture and caption. Sounds get no tile. The
 * pictures are read back from packDir, so the pack has to be generated before this runs. A picture
 * that cannot be loaded shows as a red frame and the sheet carries on; the function returns false
 * only when the sheet itself cannot be written.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace assetgen {

namespace {

struct Tile {
  std::string label;
  std::string file;
};

// Backs the thumbnail so that see-through parts show. The last squares are cut to the area: 158
// pixels across is 19 full squares and a 6-pixel strip.
void checker(cairo_t* cr, double x, double y, double w, double h) {
  const double s = 8;
  for (double yy = 0; yy < h; yy += s)
    for (double xx = 0; xx < w; xx += s) {
      bool dark = (static_cast<int>(xx / s) + static_cast<int>(yy / s)) % 2;
      cairo_set_source_rgb(cr, dark ? 0.8 : 0.92, dark ? 0.8 : 0.92, dark ? 0.82 : 0.94);
      cairo_rectangle(cr, x + xx, y + yy, std::min(s, w - xx), std::min(s, h - yy));
      cairo_fill(cr);
    }
}

}  // namespace

bool writeContactSheet(const Manifest& manifest, const std::string& packDir,
                       const std::string& outPath, std::string& error) {
  std::vector<Tile> tiles;
  for (const ManifestEntry& e : manifest.entries) {
    if (e.kind == ManifestEntry::Kind::Image)
      tiles.push_back({e.name, e.name});
    else if (e.kind == ManifestEntry::Kind::Frames)
      tiles.push_back({e.name + " [" + std::to_string(e.first) + "-" + std::to_string(e.last) + "]",
                       framePath(e.name, e.first)});
  }
  const int cols = 12;
  const double cellW = 170, cellH = 160, thumbW = 158, thumbH = 124;
  // Rounds up: 12 tiles give 23 / 12 = 1 row, 13 tiles give 24 / 12 = 2.
  int rows = static_cast<int>((tiles.size() + cols - 1) / cols);
  int width = static_cast<int>(cols * cellW), height = static_cast<int>(rows * cellH);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.21, 0.25);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    double x = (i % cols) * cellW + (cellW - thumbW) / 2;
    double y = (i / cols) * cellH + 6;
    checker(cr, x, y, thumbW, thumbH);
    std::string file = (std::filesystem::path(packDir) / tiles[i].file).string();
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    // cairo hands back an error surface rather than null, so the status decides, and the destroy
    // below is right for both outcomes.
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
      // The tighter side decides, and small art grows at most twofold: 1280x720 gets 158 / 1280 =
      // 0.123, while 32x32 stops at 2 and covers 64x64.
      double s = std::min({thumbW / iw, thumbH / ih, 2.0});
      cairo_save(cr);
      cairo_translate(cr, x + (thumbW - iw * s) / 2, y + (thumbH - ih * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
      cairo_rectangle(cr, x, y, thumbW, thumbH);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    cairo_surface_destroy(img);
    // Name, shrunk to fit the cell.
    double size = 11;
    cairo_text_extents_t ext;
    for (;;) {
      cairo_set_font_size(cr, size);
      cairo_text_extents(cr, tiles[i].label.c_str(), &ext);
      // The floor of 6 ends the loop for very long names, which then overhang. ext keeps the width
      // at the chosen size for the centring below.
      if (ext.x_advance <= cellW - 6 || size <= 6) break;
      size -= 0.5;
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, (i % cols) * cellW + (cellW - ext.x_advance) / 2, y + thumbH + 18);
    cairo_show_text(cr, tiles[i].label.c_str());
  }
  cairo_destroy(cr);
  std::error_code ec;
  // A bare file name has no folder to create. ec is not read, as a missing folder makes the PNG
  // write below fail.
  if (std::filesystem::path(outPath).has_parent_path())
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), ec);
  cairo_status_t st = cairo_surface_write_to_png(sheet, outPath.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = "cannot write contact sheet " + outPath;
    return false;
  }
  return true;
}

}  // namespace assetgen
