#include <engine_sdl/SdlRenderer.h>

#include "SdlFonts.h"
#include "SdlTextures.h"

#include <engine/Director.h>
#include <engine/Log.h>

#include <SDL_image.h>

#include <cmath>

namespace engine_sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string defaultFontPath)
    : m_sdl(renderer), m_fonts(std::make_unique<FontCache>(std::move(defaultFontPath))) {
  m_placeholder = makePlaceholder(m_sdl);
}

SdlRenderer::~SdlRenderer() {
  if (m_placeholder) SDL_DestroyTexture(m_placeholder);
}

void SdlRenderer::beginFrame(int framePixelsWide, int framePixelsHigh) {
  m_frameW = framePixelsWide;
  m_frameH = framePixelsHigh;
  m_inFrame = true;
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
  SDL_RenderClear(m_sdl);
}

void SdlRenderer::drawQuad(const engine::QuadCommand& quad) {
  if (!quad.texture) return;
  engine::Texture& texture = *quad.texture;
  SDL_Texture* sdlTexture = uploadTexture(m_sdl, texture);
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sdlTexture) {
    float tw = float(texture.pixelsWide()), th = float(texture.pixelsHigh());
    if (tw > 0 && th > 0) {
      u0 = quad.source.minX() / tw;
      u1 = quad.source.maxX() / tw;
      v0 = quad.source.minY() / th;
      v1 = quad.source.maxY() / th;
    }
  } else if (texture.backendPixels || isGenerated(texture)) {
    return;  // text that could not be rasterised (an empty string): nothing to show
  } else {
    sdlTexture = m_placeholder;
  }
  const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = SDL_FPoint{quad.corners[i].x, quad.corners[i].y};
    vertices[i].color = color;
    vertices[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_sdl, sdlTexture, vertices, 4, kIndices, 6);
  ++m_quads;
}

void SdlRenderer::fillBorders() {
  engine::GLView* view = engine::Director::instance().getOpenGLView();
  if (!view) return;
  engine::Rect vp = view->getViewportRect();
  float w = float(m_frameW), h = float(m_frameH);
  float left = std::max(0.0f, vp.minX()), right = std::min(w, vp.maxX());
  float top = std::max(0.0f, vp.minY()), bottom = std::min(h, vp.maxY());
  SDL_FRect bands[4] = {
      {0, 0, left, h},                           // left
      {right, 0, w - right, h},                  // right
      {left, 0, right - left, top},              // top
      {left, bottom, right - left, h - bottom},  // bottom
  };
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
  for (const SDL_FRect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRectF(m_sdl, &band);
}

void SdlRenderer::endFrame() {
  fillBorders();
  if (!m_pendingShot.empty()) {
    m_shotWritten = writePng(m_pendingShot);
    m_pendingShot.clear();
  }
  SDL_RenderPresent(m_sdl);
  m_inFrame = false;
}

engine::Texture* SdlRenderer::renderText(const std::string& text, const std::string& fontName,
                                         float fontSize) {
  TTF_Font* font = m_fonts->font(fontName, int(std::lround(fontSize)));
  if (!font || text.empty()) return m_textFallback.renderText(text, fontName, fontSize);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = nullptr;
  if (text.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  } else {
    rendered = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  SDL_Surface* rgba =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!rgba) {
    engine::Log::warn("sdl", std::string("cannot render text: ") + TTF_GetError());
    return m_textFallback.renderText(text, fontName, fontSize);
  }
  // The pixels are copied out of SDL so the texture holds plain RGBA rows and
  // can be uploaded (again) whenever a renderer needs it.
  const int w = rgba->w, h = rgba->h;
  auto buffer = std::make_shared<std::vector<Uint8>>(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    SDL_memcpy(buffer->data() + std::size_t(y) * w * 4,
               static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
               std::size_t(w) * 4);
  SDL_FreeSurface(rgba);
  engine::Texture* texture = engine::Texture::makeForPath("<text:" + text + ">", w, h, false);
  texture->backendPixels = std::shared_ptr<void>(buffer, buffer->data());
  texture->autorelease();  // the label takes its own reference
  return texture;
}

void SdlRenderer::releaseTexture(engine::Texture& texture) { releaseUploaded(texture); }

bool SdlRenderer::writePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) engine::Log::warn("sdl", "cannot write screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  if (m_inFrame) return writePng(path);
  m_pendingShot = path;
  m_shotWritten = false;
  engine::Director::instance().render();
  if (!m_pendingShot.empty()) {
    // Nothing was drawn (no scene yet): the picture is an empty frame.
    engine::GLView* view = engine::Director::instance().getOpenGLView();
    engine::Size frame =
        view ? view->getFrameSize() : engine::Size(float(m_frameW), float(m_frameH));
    beginFrame(int(frame.width), int(frame.height));
    endFrame();
  }
  return m_shotWritten;
}

}  // namespace engine_sdl
