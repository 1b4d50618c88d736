#include <engine/Renderer.h>
#include <engine/Texture.h>

#include "RendererGeneration.h"

#include <cmath>

namespace engine {

namespace {

struct RendererState {
  NullRenderer fallback;
  Renderer* current = &fallback;
  unsigned generation = 0;
};

RendererState& state() {
  static RendererState* s = new RendererState;
  return *s;
}

std::size_t countCodePoints(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

Texture* NullRenderer::renderText(const std::string& text, const std::string&, float fontSize) {
  const int w = int(std::ceil(0.55 * fontSize * double(countCodePoints(text))));
  const int h = int(std::ceil(fontSize * 1.2));
  Texture* t = Texture::makeForPath("text:" + text, w, h, false);
  t->autorelease();
  return t;
}

Renderer& currentRenderer() { return *state().current; }

void setCurrentRenderer(Renderer* renderer) {
  RendererState& s = state();
  // Pictures uploaded by the renderer going away are uploaded again by the
  // next one when first drawn.
  Texture::dropAllBackendData();
  s.current = renderer ? renderer : &s.fallback;
  ++s.generation;
}

namespace detail {
unsigned rendererGeneration() { return state().generation; }
}  // namespace detail

}  // namespace engine
