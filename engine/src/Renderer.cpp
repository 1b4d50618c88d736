/*
 * Keeps track of the renderer in use, with a NullRenderer standing in when none is set, and offers
 * a text size estimate and an off-frame test.
 */
#include <engine/Renderer.h>
#include <engine/Texture.h>

#include "RendererGeneration.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct RendererState {
  NullRenderer fallback;
  Renderer* current = &fallback;
  unsigned generation = 0;
};

RendererState& state() {
  // Never destroyed, so it still works while other statics are torn down.
  static RendererState* s = new RendererState;
  return *s;
}

std::size_t countCodePoints(const std::string& text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes are skipped, so a two-byte letter counts once.
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

Texture* NullRenderer::renderText(const std::string& text, const std::string&, float fontSize) {
  // Three characters at size 10 give 16.5, rounded up to 17.
  const int w = int(std::ceil(0.55 * fontSize * double(countCodePoints(text))));
  const int h = int(std::ceil(fontSize * 1.2));
  Texture* t = Texture::makeForPath("text:" + text, w, h, false);
  t->autorelease();
  return t;
}

bool isOffFrame(const QuadCommand& quad, int framePixelsWide, int framePixelsHigh) {
  float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
  for (const Vec2& c : quad.corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // Tests the bounding box, so a turned quad near a corner may be kept though nothing of it shows.
  // Merely touching an edge counts as outside.
  return maxX <= 0 || maxY <= 0 || minX >= float(framePixelsWide) || minY >= float(framePixelsHigh);
}

Renderer& currentRenderer() { return *state().current; }

void setCurrentRenderer(Renderer* renderer) {
  RendererState& s = state();
  // Pictures uploaded by the renderer going away are uploaded again by the
  // next one when first drawn.
  Texture::dropAllBackendData();
  s.current = renderer ? renderer : &s.fallback;
  // Counts each call, even one that sets the same renderer again.
  ++s.generation;
}

namespace detail {
unsigned rendererGeneration() { return state().generation; }
}  // namespace detail

}  // namespace engine
