#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Manifest.h"

// Helpers that read back the generated pack.
namespace packtest {

std::string packPath(const std::string& name);
const assetgen::Manifest& manifest();

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a PNG with SDL2_image and converts it to 32-bit RGBA.
Surface loadRgba(const std::string& path);
std::uint8_t alphaAt(const SDL_Surface* s, int x, int y);
// Number of pixels whose colour or alpha differs by more than `tolerance`.
long countDifferentPixels(const SDL_Surface* a, const SDL_Surface* b, int tolerance);

struct Pcm {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  double seconds() const {
    return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0;
  }
};
// Decodes an MP3 with libmpg123 (gapless: encoder delay and padding removed).
bool decodeMp3(const std::string& path, Pcm& out, std::string& error);

std::vector<unsigned char> readBytes(const std::string& path);

}  // namespace packtest
