#include "PauseOverlay.h"

#include <engine/Director.h>
#include <engine/Label.h>
#include <engine_sdl/SdlRenderer.h>

#include <SDL.h>

#include <algorithm>

namespace shell {

namespace {

constexpr Uint8 kDimAlpha = 160;  // enough to read the text, not to hide the level

engine::Node* makeText() {
  engine::Size design = engine::Director::instance().getWinSize();
  engine::Node* root = engine::Node::create();
  engine::Label* title = engine::Label::createWithTTF("paused", "", 72);
  title->setPosition(design.width / 2, design.height / 2 + 20);
  root->addChild(title);
  engine::Label* hint = engine::Label::createWithTTF("P or Space to play on", "", 24);
  hint->setPosition(design.width / 2, design.height / 2 - 50);
  hint->setTextColor({210, 210, 210});
  root->addChild(hint);
  root->retain();  // ours, not the frame's release pool's
  return root;
}

// Black bars outside the design area, as the renderer paints them when it
// presents; a screenshot is taken before that, and must look the same.
void blackOutside(SDL_Renderer* sdl, const engine::Rect& viewport, engine::Size frame) {
  const float left = std::max(0.0f, viewport.minX());
  const float right = std::min(frame.width, viewport.maxX());
  const float top = std::max(0.0f, viewport.minY());
  const float bottom = std::min(frame.height, viewport.maxY());
  const SDL_FRect bands[4] = {
      {0, 0, left, frame.height},
      {right, 0, frame.width - right, frame.height},
      {left, 0, right - left, top},
      {left, bottom, right - left, frame.height - bottom},
  };
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  for (const SDL_FRect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRectF(sdl, &band);
}

}  // namespace

PauseOverlay::~PauseOverlay() { release(); }

void PauseOverlay::release() {
  if (m_text) m_text->release();
  m_text = nullptr;
}

void PauseOverlay::draw(engine_sdl::SdlRenderer& renderer,
                        const std::function<void()>& beforePresent) {
  engine::Director& director = engine::Director::instance();
  const engine::GLView* view = director.getOpenGLView();
  if (!view) return;
  if (!m_text) m_text = makeText();
  const engine::Size frame = view->getFrameSize();
  renderer.beginFrame(int(frame.width), int(frame.height));
  // The director's own frame, which does not run now.
  director.visitScenes(renderer);
  renderer.finishQuads();
  SDL_Renderer* sdl = renderer.sdlRenderer();
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, kDimAlpha);
  SDL_RenderFillRect(sdl, nullptr);
  m_text->visit(renderer, engine::Affine{}, 255);
  blackOutside(sdl, view->getViewportRect(), frame);
  if (beforePresent) beforePresent();
  renderer.endFrame();
}

}  // namespace shell
