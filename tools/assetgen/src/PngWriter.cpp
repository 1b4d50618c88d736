/*
 * Converts a cairo surface to packed byte rows and writes them with libpng. writeFastPng chooses
 * between two conversions: rgb copies the colours of a picture without transparency, while
 * straightRgba undoes the premultiplied alpha and then colours clear pixels in a second pass. Both
 * read cairo's pixel memory directly through readPixel, so the surface has to be flushed first.
 * Pixels and row pointers are complete before libpng's error jump is armed.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace assetgen {

namespace {

// cairo keeps pixels as native-endian 32-bit words, A R G B from the top byte.
struct Argb {
  std::uint8_t a, r, g, b;
};

// x counts pixels, not bytes. Shifting the whole word gives the same channels on either byte
// order: 0x80402010 is a 0x80, r 0x40, g 0x20, b 0x10.
Argb readPixel(const unsigned char* row, int x) {
  std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {std::uint8_t(word >> 24), std::uint8_t(word >> 16), std::uint8_t(word >> 8),
          std::uint8_t(word)};
}

// cairo's own rounding, so every visible pixel keeps the value it had.
std::uint8_t unpremultiply(std::uint8_t c, std::uint8_t a) {
  // Adding a / 2 rounds to the nearest value: c 64 with a 128 gives (16320 + 64) / 128 = 128. a
  // must not be 0, and c must not exceed a or the result would pass 255.
  return std::uint8_t((unsigned(c) * 255 + a / 2) / a);
}

// RGBA rows of a premultiplied surface, clear pixels coloured like their
// visible neighbours.
std::vector<std::uint8_t> straightRgba(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  // The stride is in bytes and may be larger than w * 4, so source rows are found through it while
  // the output is packed tight.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Argb p = readPixel(data + std::size_t(y) * stride, x);
      std::uint8_t* o = &out[(std::size_t(y) * w + x) * 4];
      if (p.a == 0) continue;  // coloured below
      o[0] = unpremultiply(p.r, p.a);
      o[1] = unpremultiply(p.g, p.a);
      o[2] = unpremultiply(p.b, p.a);
      o[3] = p.a;
    }
  // One ring of clear pixels round every shape is what linear filtering
  // reaches into; its colour comes from the shape, weighted by alpha.
  std::vector<std::uint8_t> bled = out;
  // The second pass gives clear pixels a colour but leaves their alpha at 0. Such a pixel has no
  // weight for its neighbours, so the colour spreads one pixel and no further.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (out[(std::size_t(y) * w + x) * 4 + 3] != 0) continue;
      unsigned sum[3] = {0, 0, 0}, weight = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::uint8_t* n = &out[(std::size_t(ny) * w + nx) * 4];
          // With neighbours of red 200 at alpha 255 and red 100 at alpha 85, the sum is 59500 and
          // the weight 340, giving red 175: the more solid pixel counts for more.
          for (int c = 0; c < 3; ++c) sum[c] += unsigned(n[c]) * n[3];
          weight += n[3];
        }
      // Nothing visible touches this pixel, so it stays black, and the division below is never by
      // 0.
      if (weight == 0) continue;
      std::uint8_t* o = &bled[(std::size_t(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = std::uint8_t((sum[c] + weight / 2) / weight);
    }
  return bled;
}

std::vector<std::uint8_t> rgb(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> out(std::size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Argb p = readPixel(data + std::size_t(y) * stride, x);
      std::uint8_t* o = &out[(std::size_t(y) * w + x) * 3];
      // No unpremultiply is needed, since at alpha 255 the stored colour is already the straight
      // one.
      o[0] = p.r;
      o[1] = p.g;
      o[2] = p.b;
    }
  return out;
}

// True when no pixel is see-through: such pictures are written as RGB, as
// cairo's own writer does.
bool everyPixelOpaque(cairo_surface_t* surface) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (readPixel(data + std::size_t(y) * stride, x).a != 255) return false;
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool writeFastPng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  // Other cairo formats lay out their pixels differently, and readPixel would misread them.
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  if (w <= 0 || h <= 0) return false;
  // RGB24 is tested first because its top byte is unused and undefined, so it must not be read as
  // alpha.
  const bool opaque = format == CAIRO_FORMAT_RGB24 || everyPixelOpaque(surface);
  std::vector<std::uint8_t> pixels = opaque ? rgb(surface) : straightRgba(surface);
  const std::size_t rowBytes = std::size_t(w) * (opaque ? 3 : 4);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[std::size_t(y)] = pixels.data() + std::size_t(y) * rowBytes;
  // libpng reports write errors by long jump; nothing here needs unwinding.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // No filter and level 1 must be set before the header and rows are written.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the disk only now. FileCloser drops the result of fclose, so
  // the flush is where such an error is caught.
  return std::fflush(file.get()) == 0;
}

}  // namespace assetgen
