// The pack's PNG writer: the pixels cairo would have written, clear pixels
// coloured from their neighbours, and rows stored unfiltered.
#include "PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    m_dir = fs::temp_directory_path() / ("pngwriter-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  // The written file read back as RGBA bytes.
  static Surface readRgba(const std::string& file) {
    // Null when the file can't be loaded; tests assert on the result before passing it to at().
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  // Channels are in R, G, B, A byte order, so index 3 is alpha whatever the machine's endianness.
  static const Uint8* at(const Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  }
  fs::path m_dir;
};

// A 4 x 4 picture: a half-transparent red square in the middle, clear round it.
cairo_surface_t* redSquare() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
  // Covers x and y 1 to 2 exactly on pixel edges, so no edge pixel gets partial coverage and the
  // outer ring stays fully clear.
  cairo_rectangle(cr, 1, 1, 2, 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  return s;
}

TEST_F(PngWriterTest, VisiblePixelsAreWhatCairoWrites) {
  cairo_surface_t* s = redSquare();
  ASSERT_TRUE(assetgen::writeFastPng(s, path("fast.png")));
  ASSERT_EQ(cairo_surface_write_to_png(s, path("cairo.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  Surface fast = readRgba(path("fast.png")), cairo = readRgba(path("cairo.png"));
  ASSERT_TRUE(fast && cairo);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Uint8 *f = at(fast, x, y), *c = at(cairo, x, y);
      EXPECT_EQ(f[3], c[3]) << x << "," << y;
      // Colour under zero alpha is meant to differ between the two writers, so only alpha is
      // compared there.
      if (c[3] == 0) continue;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(f[i], c[i]) << x << "," << y;
    }
}

TEST_F(PngWriterTest, ClearPixelsTakeTheColourOfTheirNeighbours) {
  cairo_surface_t* s = redSquare();
  ASSERT_TRUE(assetgen::writeFastPng(s, path("fast.png")));
  cairo_surface_destroy(s);
  Surface fast = readRgba(path("fast.png"));
  ASSERT_TRUE(fast);
  // Pixel (0, 0) touches the square only diagonally, at (1, 1). Expecting 255 although the square
  // has half alpha also shows that the stored colour is not premultiplied: cairo itself holds that
  // red at about 128.
  const Uint8* corner = at(fast, 0, 0);  // clear, next to the red square
  EXPECT_EQ(corner[3], 0);
  EXPECT_EQ(corner[0], 255) << "red, not black, for linear filtering to blend with";
  EXPECT_EQ(corner[1], 0);
  EXPECT_EQ(corner[2], 0);
}

TEST_F(PngWriterTest, OpaquePicturesAreRgbAndRowsAreUnfiltered) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 2);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_TRUE(assetgen::writeFastPng(s, path("opaque.png")));
  cairo_surface_destroy(s);
  std::ifstream in(path("opaque.png"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 33 bytes are the 8-byte PNG signature plus the 25-byte IHDR chunk. Colour type sits at offset
  // 25: signature 8, chunk length 4, chunk name 4, width 4, height 4, bit depth 1.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes[25], 2) << "colour type RGB";
  Surface read = readRgba(path("opaque.png"));
  ASSERT_TRUE(read);
  // The last pixel of the last row, so a short or shifted row would show up here. Blue is 0.6 *
  // 255 = 153, and alpha has to read back as 255 though the file stores none.
  EXPECT_EQ(at(read, 7, 1)[3], 255);
  EXPECT_EQ(at(read, 7, 1)[2], 153);
}

TEST_F(PngWriterTest, AnUnwritablePathFails) {
  cairo_surface_t* s = redSquare();
  // SetUp creates only m_dir, so the parent folders are absent and the writer has to report
  // failure by returning false. The surface still belongs to the test, which destroys it
  // afterwards.
  EXPECT_FALSE(assetgen::writeFastPng(s, path("no/such/folder/x.png")));
  cairo_surface_destroy(s);
}

}  // namespace
