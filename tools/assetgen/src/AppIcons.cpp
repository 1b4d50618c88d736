/*
 * Scales one PNG icon to each size in kAppIconSizes and writes the copies under an output folder,
 * a size of 48 going to 48x48/apps. The source is decoded once and shared by the loop, while each
 * size gets its own surface and context, freed when its turn ends. The first failure stops the run
 * with a message in error and leaves the sizes already written on disk.
 */
#include "AppIcons.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace assetgen {

namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextFree>;

}  // namespace

bool writeAppIconSizes(const std::string& iconPng, const std::string& name,
                       const std::string& outDir, std::string& error) {
  // On failure cairo hands back an error surface, not null, so only the status tells.
  Surface source(cairo_image_surface_create_from_png(iconPng.c_str()));
  if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot read the icon " + iconPng;
    return false;
  }
  const int sourceSize = cairo_image_surface_get_width(source.get());
  for (int size : kAppIconSizes) {
    const std::filesystem::path folder = std::filesystem::path(outDir) /
                                         (std::to_string(size) + "x" + std::to_string(size)) /
                                         "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot create " + folder.string() + ": " + ec.message();
      return false;
    }
    Surface scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    Context cr(cairo_create(scaled.get()));
    // The width alone sets the scale, so the icon is taken as square. Dividing as doubles matters:
    // 48 / 512 is 0.09375, where whole numbers would give 0.
    const double factor = double(size) / sourceSize;
    cairo_scale(cr.get(), factor, factor);
    // Set after the scale, because cairo fixes a source's placement by the matrix in force at this
    // call.
    cairo_set_source_surface(cr.get(), source.get(), 0, 0);
    // The best filter averages every source pixel under a target pixel, so the
    // small sizes keep the outline instead of dropping every other line.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_BEST);
    cairo_paint(cr.get());
    cairo_surface_flush(scaled.get());
    const std::string out = (folder / (name + ".png")).string();
    if (cairo_surface_write_to_png(scaled.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
      error = "cannot write " + out;
      return false;
    }
  }
  return true;
}

}  // namespace assetgen
