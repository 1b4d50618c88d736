/*
 * Resolves pack file names, loads the manifest once, and decodes images, audio and raw bytes so
 * tests can inspect them. Pixel helpers work on the 32-bit surfaces loadRgba returns, which is
 * null when a file can't be loaded. Failures come back as return values, so callers check those
 * before using the data.
 */
#include "PackFiles.h"

#include <SDL_image.h>
#include <mpg123.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace packtest {

std::string packPath(const std::string& name) {
  return (std::filesystem::path(ASSETGEN_PACK_DIR) / name).string();
}

// Loaded on the first call and shared afterwards. A failed load drops its error text and yields no
// entries, so callers need to check for an empty list.
const assetgen::Manifest& manifest() {
  static const assetgen::Manifest m = [] {
    assetgen::Manifest out;
    std::string error;
    if (!assetgen::loadManifest(ASSETGEN_MANIFEST, out, error)) out.entries.clear();
    return out;
  }();
  return m;
}

Surface loadRgba(const std::string& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

namespace {
// Rows are pitch bytes apart, which may exceed 4 * w: with pitch 16, pixel (2, 1) starts at byte
// 24.
const std::uint8_t* pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}
}  // namespace

std::uint8_t alphaAt(const SDL_Surface* s, int x, int y) { return pixel(s, x, y)[3]; }

long countDifferentPixels(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
  // -1 means the sizes differ, so a bare "less than N" check would accept mismatched pictures.
  if (a->w != b->w || a->h != b->h) return -1;
  long count = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const std::uint8_t* p = pixel(a, x, y);
      const std::uint8_t* q = pixel(b, x, y);
      // Fully transparent pixels count as equal whatever their colour.
      if (p[3] == 0 && q[3] == 0) continue;
      for (int c = 0; c < 4; ++c)
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++count;
          break;
        }
    }
  return count;
}

bool decodeMp3(const std::string& path, Pcm& out, std::string& error) {
  static const int init = mpg123_init();
  (void)init;
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) {
    error = "mpg123_new failed";
    return false;
  }
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  // Clearing the defaults first leaves float output as the only encoding, which the cast to float
  // below relies on.
  mpg123_format_none(h);
  mpg123_format(h, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(h, path.c_str()) != MPG123_OK) {
    error = "cannot open " + path;
    mpg123_delete(h);
    return false;
  }
  int enc = 0;
  mpg123_getformat(h, &out.rate, &out.channels, &enc);
  std::vector<unsigned char> buf(1 << 16);
  for (;;) {
    size_t done = 0;
    int rc = mpg123_read(h, buf.data(), buf.size(), &done);
    const float* f = reinterpret_cast<const float*>(buf.data());
    // Appending comes before testing rc, so samples delivered with a final or format-change status
    // are kept.
    out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      mpg123_getformat(h, &out.rate, &out.channels, &enc);
      continue;
    }
    if (rc != MPG123_OK) {
      error = std::string("decode error: ") + mpg123_strerror(h);
      mpg123_close(h);
      mpg123_delete(h);
      return false;
    }
  }
  mpg123_close(h);
  mpg123_delete(h);
  return true;
}

std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f),
                                    std::istreambuf_iterator<char>());
}

}  // namespace packtest
