#include <engine_sdl/SdlRenderer.h>

#include <engine_sdl/PixelMemory.h>

#include "FrameDamage.h"
#include "LastFrame.h"
#include "SamplingAhead.h"
#include "SdlBlit.h"
#include "SdlFonts.h"
#include "SdlTextures.h"
#include "SdlTurn.h"
#include "SdlTurnLikeSdl.h"
#include "TintedText.h"
#include "UploadBudget.h"

#include <engine/Director.h>
#include <engine/Log.h>

#include "SdlMediaFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine_sdl {

namespace {

// Pixels of the largest picture SDL's software renderer is left to turn;
// larger ones are turned here (see SdlTurn.h).
constexpr int kLargestSdlTurn = 160 * 160;

// What the uploaded pictures may hold between them. A screen's own pictures
// come to 15-30 MB even pre-scaled for 1920x1080 (two screens while one
// slides over the other); only a long animation goes past it (level 5's
// sparks: 48 frames, 84 MB pre-scaled), whose frames are each drawn for a
// moment.
constexpr std::size_t kUploadBudgetBytes = 40u << 20;

// Frames the turning canvas is kept unused after a screen change (see
// m_turnCanvas): longer than the slide.
constexpr int kTurnCanvasIdleFrames = 45;
// What the turning canvas grows by at the least, a side.
constexpr int kTurnCanvasStep = 128;

// Past this share of the frame, a frame that changed is drawn in full:
// drawing it part by part would cost about as much.
constexpr std::int64_t kMostDamagePercent = 60;
// A quad this large (against the frame) that changed means a new screen
// or the like: the frame is drawn as it comes, in full.
constexpr std::int64_t kLargeChangePercent = 40;

// The layout pictures are decoded into: a software renderer's window keeps
// its pixels as 32-bit XRGB, and pictures in the same layout (with alpha)
// are copied and blended without converting every pixel on every frame.
// Everything else (the headless surface, GPU textures) takes RGBA.
Uint32 pictureFormatFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
    return SDL_PIXELFORMAT_RGBA32;
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
  if (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888)
    return SDL_PIXELFORMAT_ARGB8888;
  return SDL_PIXELFORMAT_RGBA32;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The quad's texture coordinates (left, top, right, bottom) as handed to
// SDL: its source over the picture's size.
void uvOf(const engine::Texture& texture, const engine::QuadCommand& quad, float (&uv)[4]) {
  const float tw = float(texture.pixelsWide()), th = float(texture.pixelsHigh());
  if (tw <= 0 || th <= 0) return;
  uv[0] = quad.source.minX() / tw;
  uv[1] = quad.source.minY() / th;
  uv[2] = quad.source.maxX() / tw;
  uv[3] = quad.source.maxY() / th;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string defaultFontPath)
    : m_sdl(renderer),
      m_fonts(std::make_unique<FontCache>(std::move(defaultFontPath))),
      m_pictureFormat(pictureFormatFor(renderer)),
      m_decoder(std::make_unique<TextureDecoder>(m_pictureFormat, isSoftware(renderer))),
      m_uploads(std::make_unique<UploadBudget>(kUploadBudgetBytes)),
      m_lastFrame(std::make_unique<LastFrame>()) {
  // Before the first picture is decoded or uploaded.
  pixel_memory::use();
  m_ahead = std::make_unique<SamplingAhead>();
  m_stretch = std::make_unique<LinearStretch>();
  m_placeholder = makePlaceholder(m_sdl);
  m_software = isSoftware(m_sdl);
}

SdlRenderer::~SdlRenderer() {
  // Every upload made here dies with this renderer's SDL renderer.
  if (&engine::currentRenderer() == this) engine::setCurrentRenderer(nullptr);
  engine::Texture::dropAllBackendData(this);
  m_decoder.reset();
  if (m_placeholder) SDL_DestroyTexture(m_placeholder);
  if (m_turnCanvas) SDL_DestroyTexture(m_turnCanvas);
  if (m_turnScaled) SDL_FreeSurface(m_turnScaled);
}

float SdlRenderer::wantedPictureScale() const {
  if (!m_software) return 1;  // a GPU scales as it samples, at no cost
  const engine::GLView* view = engine::Director::instance().getOpenGLView();
  const float scale = view ? view->getScaleX() : 1;
  return scale > 0 && std::abs(scale - 1) >= 0.01f ? scale : 1;
}

void SdlRenderer::beginFrame(int framePixelsWide, int framePixelsHigh) {
  // Pictures uploaded for another frame scale (a resized window, fullscreen)
  // are made again, from their files, for this one.
  if (const float scale = wantedPictureScale(); scale != m_pictureScale) {
    engine::Texture::dropAllBackendData(this);
    m_pictureScale = scale;
  }
  m_frameW = framePixelsWide;
  m_frameH = framePixelsHigh;
  m_inFrame = true;
  // The window's surface, where the software renderer draws (a resize
  // makes a new one). Only the 32-bit XRGB layout is written here.
  m_frameSurface = nullptr;
  m_sampledWaiting.clear();  // the last frame's draws went with its present
  if (SDL_Window* window = m_software && m_ownDraws ? SDL_RenderGetWindow(m_sdl) : nullptr)
    if (SDL_Surface* surface = SDL_GetWindowSurface(window);
        surface && surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface))
      m_frameSurface = surface;
  if (m_decoder) m_decoder->nextFrame();
  // Cleared when the first quad is drawn, unless it covers the picture.
  m_clearPending = true;
  m_covers.clear();
  m_slideCoverBottom = 0;
  m_keepUnder = false;
  m_damage.reset();
  // A software target keeps its pixels from one frame to the next; a GPU's
  // back buffer does not.
  const engine::GLView* view = engine::Director::instance().getOpenGLView();
  m_lastFrame->begin(FrameShape{framePixelsWide, framePixelsHigh,
                                view ? view->getViewportRect() : engine::Rect(), m_pictureScale},
                     m_software);
  // Just after a slide, the frame is drawn in full.
  m_damageAllowed = m_damageRedraw && m_lastFrame->lastUnder() == 0;
}

std::uint64_t SdlRenderer::uploadOf(const engine::Texture& texture) const {
  const SdlTextureData* data = texture.backendData<SdlTextureData>(*this);
  return data ? data->upload : 0;
}

void SdlRenderer::clearUnlessCovered(const engine::QuadCommand* first, const SdlTextureData* data) {
  if (!m_clearPending) return;
  m_clearPending = false;
  // An opaque picture over the whole design area, on whole pixels, leaves
  // nothing of the last frame in it (the borders are filled at the end):
  // clearing first would only cost a pass over every pixel.
  if (first && data && data->opaque && first->color.a == 255 && onePixelPerPixel(*data, *first))
    if (const engine::GLView* view = engine::Director::instance().getOpenGLView()) {
      const engine::Rect vp = view->getViewportRect();
      const engine::Vec2* c = first->corners;
      const float left = std::max(0.0f, std::floor(vp.minX()));
      const float top = std::max(0.0f, std::floor(vp.minY()));
      const float right = std::min(float(m_frameW), std::ceil(vp.maxX()));
      const float bottom = std::min(float(m_frameH), std::ceil(vp.maxY()));
      const bool whole = c[0].x == std::round(c[0].x) && c[0].y == std::round(c[0].y) &&
                         c[2].x == std::round(c[2].x) && c[2].y == std::round(c[2].y);
      if (whole && c[0].x <= left && c[0].y <= top && c[2].x >= right && c[2].y >= bottom) return;
    }
  clearFrame();
}

void SdlRenderer::clearFrame() {
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
  if (!m_damage) {
    SDL_RenderClear(m_sdl);
    return;
  }
  // A clear ignores the clip: only the damage is filled, with the same
  // pixels.
  for (const SDL_Rect& r : m_damage->rects()) {
    setClip(&r);
    SDL_RenderFillRect(m_sdl, &r);
  }
}

void SdlRenderer::setClip(const SDL_Rect* clip) {
  if (!clip && !m_clipOn) return;
  if (clip && m_clipOn && SDL_RectEquals(clip, &m_clip)) return;
  SDL_RenderSetClipRect(m_sdl, clip);
  m_clipOn = clip != nullptr;
  m_clip = clip ? *clip : SDL_Rect{0, 0, 0, 0};
}

void SdlRenderer::finishQuads() {
  drawQuadsSoFar(false);
  // What is drawn next goes straight into the frame: it is not one the
  // quads alone make. It lands everywhere, and the frame is presented whole.
  m_lastFrame->touched();
  setClip(nullptr);
  m_damage.reset();
}

void SdlRenderer::drawQuadsSoFar(bool frameEnds) {
  if (!drawDamage()) drawHeld();
  flushDeferred(frameEnds);
  clearUnlessCovered(nullptr, nullptr);
}

void SdlRenderer::redrawNextFrame() { m_lastFrame->forget(); }

void SdlRenderer::drawQuad(const engine::QuadCommand& quad) {
  if (!quad.texture) return;
  // As long as the frame is the last one over again, nothing is drawn.
  if (m_lastFrame->holding()) {
    const std::uint64_t upload = uploadOf(*quad.texture);
    if (m_lastFrame->holds(quad, upload)) return;
    // Past the first difference the frame is collected, to be drawn once
    // all of it is known only where it differs.
    if (collects(quad, upload)) {
      m_lastFrame->collect(quad, upload);
      return;
    }
    drawHeld();
  }
  drawFresh(quad);
}

bool SdlRenderer::collects(const engine::QuadCommand& quad, std::uint64_t upload) const {
  if (!m_damageAllowed) return false;
  // A picture still being decoded (a new screen's background) is waited
  // for at the frame's end, the rest of the frame drawn meanwhile.
  if (m_decoder && m_decoder->decoding(quad.texture->backendData<SdlTextureData>(*this)))
    return false;
  if (m_lastFrame->sameInPlace(quad, upload)) return true;
  // A large quad that came, went or changed (a new screen) makes most of
  // the frame new: it is drawn as it comes.
  const SDL_Rect frame{0, 0, m_frameW, m_frameH};
  const std::int64_t large = std::int64_t(m_frameW) * m_frameH * kLargeChangePercent / 100;
  const auto isLarge = [&](const engine::QuadCommand& q) {
    SDL_Rect f = footprintOf(q);
    return SDL_IntersectRect(&f, &frame, &f) && std::int64_t(f.w) * f.h >= large;
  };
  const DrawnQuad* was = m_lastFrame->lastInPlace();
  return !isLarge(quad) && !(was && isLarge(was->quad));
}

bool SdlRenderer::drawDamage() {
  if (!m_lastFrame->collecting()) return false;
  auto damage = std::make_unique<FrameDamage>(SDL_Rect{0, 0, m_frameW, m_frameH});
  if (!planDamage(*damage)) return false;
  // Drawn as usual, each quad only where it meets the damage (see drawNow).
  m_damage = std::move(damage);
  drawHeld();
  return true;
}

bool SdlRenderer::planDamage(FrameDamage& damage) {
  const auto tooMuch = [&] {
    return damage.area() * 100 > damage.frameArea() * kMostDamagePercent;
  };
  // The frame's quads in order, those held and then those collected, with
  // how each will be drawn.
  std::size_t heldCount = 0;
  const DrawnQuad* held = m_lastFrame->held(heldCount);
  const std::vector<DrawnQuad>& collected = m_lastFrame->collected();
  std::vector<DrawnQuad> now(held, held + heldCount);
  now.insert(now.end(), collected.begin(), collected.end());
  bool turnedHere = false;
  for (DrawnQuad& d : now) {
    const engine::QuadCommand& q = d.quad;
    d.sampling = 0;
    d.scaledBySdl = false;
    if (engine::isOffFrame(q, m_frameW, m_frameH)) continue;
    engine::Texture& texture = *q.texture;
    const SdlTextureData* known = texture.backendData<SdlTextureData>(*this);
    // A picture still decoding, or one to be made again at another size
    // (see drawNow), is left to a full frame.
    if (m_decoder && m_decoder->decoding(known)) return false;
    if (known && remadeLarger(*known, q)) return false;
    // Uploaded now rather than when drawn below: no earlier draw uses it.
    SdlTextureData* data =
        uploadTexture(m_sdl, *this, texture, m_pictureFormat, m_pictureScale, m_decoder.get());
    SDL_Texture* sdlTexture = data->texture;
    if (!sdlTexture && (texture.pixels() || isGenerated(texture))) continue;  // nothing shows
    float uv[4] = {0, 0, 1, 1};
    if (sdlTexture)
      uvOf(texture, q, uv);
    else
      sdlTexture = m_placeholder;
    if (q.color.a == 0 || (sdlTexture != m_placeholder && data->invisible)) continue;
    noteSampling(d, sdlTexture, *data, uv);
    const engine::Vec2* c = q.corners;
    turnedHere = turnedHere ||
                 (d.sampling == (kNearest | kLinear) && !(c[0].y == c[1].y && c[0].x == c[3].x));
  }
  if (!m_lastFrame->damage(damage, now) || tooMuch()) return false;
  // A large picture turned here sends SDL's queue early (see
  // drawTurnedHere), and a picture SDL scales or turns is then sampled as
  // it is set at that moment: one set both ways in the frame would come out
  // otherwise when only part of the frame is drawn.
  if (turnedHere)
    for (const DrawnQuad& d : now)
      if (d.scaledBySdl && d.sampling)
        for (const DrawnQuad& e : now)
          if (e.quad.texture == d.quad.texture && e.sampling != d.sampling) return false;
  // Quads whose pixels depend on the clip (SDL works out a scaled copy's
  // source from its clipped place) are drawn whole where drawn at all.
  for (bool grew = true; grew;) {
    grew = false;
    for (const DrawnQuad& d : now)
      if (d.scaledBySdl) {
        const SDL_Rect f = footprintOf(d.quad);
        if (damage.meeting(f) && damage.add(f)) grew = true;
      }
    if (tooMuch()) return false;
  }
  return true;
}

void SdlRenderer::noteSampling(DrawnQuad& drawn, SDL_Texture* sdlTexture,
                               const SdlTextureData& data, const float (&uv)[4]) const {
  const engine::QuadCommand& q = drawn.quad;
  const engine::Vec2* c = q.corners;
  const bool upright = c[0].y == c[1].y && c[0].x == c[3].x;
  drawn.sampling = samplingOf(q, &data);
  SdlRect rect;
  drawn.scaledBySdl = !upright || !sdlRectOf(sdlTexture, q, uv[0], uv[1], uv[2], uv[3], rect) ||
                      (!rect.nothing && rect.scaled);
}

std::uint8_t SdlRenderer::samplingOf(const engine::QuadCommand& quad, const SdlTextureData* data) {
  // A clear quad, or a picture known to be clear, is left as it is set.
  if (quad.color.a == 0 || (data && data->texture && data->invisible)) return 0;
  // The placeholder drawn for a broken picture, or text that could not be
  // rasterised, sets nothing; an upload still to come (or to be made
  // again at another size) is not known yet.
  if (!data || !data->texture) return data && data->tried ? 0 : kEither;
  if (remadeLarger(*data, quad)) return kEither;
  const engine::Vec2* c = quad.corners;
  if (c[0].y == c[1].y && c[0].x == c[3].x)
    return onePixelPerPixel(*data, quad) ? kNearest : kLinear;
  // Turned: a large picture may be set to nearest (see drawTurnedRect).
  int tw = 0, th = 0;
  SDL_QueryTexture(data->texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src;
  return turnedSourceOf(quad, *data, tw, th, src) && src.w * src.h > kLargestSdlTurn ? kEither
                                                                                     : kLinear;
}

float SdlRenderer::drawnScaleOf(const engine::QuadCommand& quad) {
  if (quad.source.size.width <= 0) return 0;
  return std::hypot(quad.corners[1].x - quad.corners[0].x, quad.corners[1].y - quad.corners[0].y) /
         quad.source.size.width;
}

bool SdlRenderer::remadeLarger(const SdlTextureData& data, const engine::QuadCommand& quad) {
  return data.texture && data.remakeScale > 0 && drawnScaleOf(quad) > data.scaleX * 1.01f;
}

bool SdlRenderer::turnedSourceOf(const engine::QuadCommand& quad, const SdlTextureData& data,
                                 int texW, int texH, SDL_Rect& src) {
  const engine::Rect& s = quad.source;
  src = SDL_Rect{int(std::lround(s.minX())), int(std::lround(s.minY())),
                 int(std::lround(s.size.width)), int(std::lround(s.size.height))};
  if (std::abs(float(src.x) - s.minX()) > 1e-3f || std::abs(float(src.y) - s.minY()) > 1e-3f ||
      std::abs(float(src.w) - s.size.width) > 1e-3f ||
      std::abs(float(src.h) - s.size.height) > 1e-3f || src.w <= 0 || src.h <= 0)
    return false;
  // A picture kept scaled: the same part of it, to the nearest pixel.
  if (data.scaleX != 1 || data.scaleY != 1) {
    const int x0 = int(std::lround(float(src.x) * data.scaleX));
    const int y0 = int(std::lround(float(src.y) * data.scaleY));
    const int x1 = std::min(texW, int(std::lround(float(src.x + src.w) * data.scaleX)));
    const int y1 = std::min(texH, int(std::lround(float(src.y + src.h) * data.scaleY)));
    if (x1 <= x0 || y1 <= y0) return false;
    src = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }
  return true;
}

void SdlRenderer::drawHeld() {
  std::vector<DrawnQuad> collected = m_lastFrame->takeCollected();
  std::size_t count = 0;
  const DrawnQuad* held = m_lastFrame->stopHolding(count);
  std::size_t kept = 0;
  if (m_keepUnder) {
    // The still under a screen sliding in, the same as in the last frame:
    // what shows of it now showed of it then, untouched by the screen
    // above, which covers the rest of it.
    m_keepUnder = false;
    kept = std::min(count, m_lastFrame->lastUnder());
    if (kept > 0) m_clearPending = false;  // a clear would only make the same pixels again
    for (std::size_t i = 0; i < kept; ++i) {
      countAsDrawn(held[i]);
      m_lastFrame->keep(held[i]);
    }
  }
  for (std::size_t i = kept; i < count; ++i) drawFresh(held[i].quad);
  for (const DrawnQuad& c : collected) drawFresh(c.quad);
}

void SdlRenderer::countAsDrawn(const DrawnQuad& drawn) {
  if (drawn.budgeted)
    if (auto* data = drawn.quad.texture->backendData<SdlTextureData>(*this))
      m_uploads->drawn(*data);
}

void SdlRenderer::drawFresh(const engine::QuadCommand& quad) {
  engine::Texture& texture = *quad.texture;
  const std::size_t place = m_lastFrame->record(quad, uploadOf(texture));
  // Nothing off the frame is drawn (the screen sliding in starts above it),
  // nor uploaded before it comes into view.
  if (engine::isOffFrame(quad, m_frameW, m_frameH)) return;
  // While a picture is still being decoded on a worker (a new screen's
  // background), it and everything drawn over it wait for the end of the
  // frame, their own pictures made ready meanwhile: the rest of the frame's
  // work overlaps the decode instead of following it.
  const bool decoding =
      m_decoder && m_decoder->decoding(texture.backendData<SdlTextureData>(*this));
  const bool hidden = hiddenUnderCover(quad);
  if (decoding || !m_deferred.empty()) {
    if (!decoding)
      uploadTexture(m_sdl, *this, texture, m_pictureFormat, m_pictureScale, m_decoder.get());
    m_deferred.push_back(Deferred{place, hidden});
    return;
  }
  drawNow(place, hidden);
}

void SdlRenderer::flushDeferred(bool frameEnds) {
  std::vector<Deferred> waiting;
  waiting.swap(m_deferred);
  m_replaying = true;
  // At the frame's end every quad still to draw is known, and with it how
  // each picture's sampling is set from here to the present.
  m_lookingAhead = frameEnds && ownDrawsPossible();
  if (m_lookingAhead) {
    m_ahead->clear();
    for (std::size_t i = 0; i < waiting.size(); ++i) predictSampling(waiting[i].place, i);
  }
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    m_replayAt = i;
    drawNow(waiting[i].place, waiting[i].hidden);
  }
  m_lookingAhead = false;
  m_replaying = false;
}

bool SdlRenderer::ownDrawsPossible() const {
  return m_software && m_ownDraws && (m_frameSurface || m_target);
}

void SdlRenderer::predictSampling(std::size_t place, std::size_t index) {
  const engine::QuadCommand& quad = m_lastFrame->recorded(place).quad;
  if (const Sampling how = samplingOf(quad, quad.texture->backendData<SdlTextureData>(*this)))
    m_ahead->add(quad.texture, index, how);
}

bool SdlRenderer::mayDrawHere() const {
  if (m_sampledWaiting.empty()) return true;
  if (!m_lookingAhead) return false;
  for (const engine::Texture* waiting : m_sampledWaiting) {
    const SdlTextureData* data = waiting->backendData<SdlTextureData>(*this);
    // A picture whose upload went away took its waiting draws with it.
    if (!data || !data->texture) continue;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(data->texture, &now) != 0 ||
        !m_ahead->keeps(waiting, m_replayAt, now))
      return false;
  }
  return true;
}

void SdlRenderer::waitsSampled(const engine::Texture& texture) {
  if (std::find(m_sampledWaiting.begin(), m_sampledWaiting.end(), &texture) ==
      m_sampledWaiting.end())
    m_sampledWaiting.push_back(&texture);
}

void SdlRenderer::drawNow(std::size_t place, bool hidden) {
  const engine::QuadCommand quad = m_lastFrame->recorded(place).quad;
  engine::Texture& texture = *quad.texture;
  const float drawnScale = drawnScaleOf(quad);
  // A picture made again at a smaller size (see UploadBudget) and now drawn
  // larger is made at the renderer's scale once more.
  if (auto* kept = texture.backendData<SdlTextureData>(*this); kept && remadeLarger(*kept, quad)) {
    kept->drawnScale = drawnScale;
    kept->dropUpload();
    kept->remakeScale = 0;
  }
  SdlTextureData* data =
      uploadTexture(m_sdl, *this, texture, m_pictureFormat, m_pictureScale, m_decoder.get());
  m_uploads->drawn(*data);
  m_lastFrame->recorded(place).upload = data->upload;
  m_lastFrame->recorded(place).budgeted = true;
  if (drawnScale > 0) data->drawnScale = drawnScale;
  SDL_Texture* sdlTexture = data->texture;
  float uv[4] = {0, 0, 1, 1};
  if (sdlTexture) {
    uvOf(texture, quad, uv);
  } else if (texture.pixels() || isGenerated(texture)) {
    return;  // text that could not be rasterised (an empty string): nothing to show
  } else {
    sdlTexture = m_placeholder;
  }
  clearUnlessCovered(&quad, sdlTexture == m_placeholder ? nullptr : data);
  // Hidden sprites (hint pictures, things waiting to appear) and clear tap
  // areas change no pixel; their pictures were still uploaded above, while
  // the screen is new.
  if (quad.color.a == 0 || (sdlTexture != m_placeholder && data->invisible)) return;
  noteSampling(m_lastFrame->recorded(place), sdlTexture, *data, uv);
  if (sdlTexture != m_placeholder) {
    // An opaque picture shown at full opacity needs no blending, and copying
    // it is several times cheaper in the software renderer.
    const bool copy = quad.color.a == 255 && data->opaque;
    SDL_SetTextureBlendMode(sdlTexture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Scaled or turned, a picture is sampled linearly; shown pixel for
    // pixel, nearest sampling gives the same picture and the software
    // renderer copies it more than twice as fast.
    SDL_SetTextureScaleMode(
        sdlTexture, onePixelPerPixel(*data, quad) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  // Nor does what a picture drawn later this frame will cover entirely (its
  // sampling set above all the same: SDL reads it when the frame is sent).
  if (hidden) return;
  // SDL samples a picture it scales or turns the way that picture is set
  // to when the frame's draws are sent to it (see SamplingAhead.h): the
  // renderer draws a quad itself (sending SDL's earlier ones first) only
  // while none of SDL's waiting draws is scaled or turned, or at the
  // frame's end, when it is known that none of their pictures' sampling
  // changes before the present. From a quad SDL scales or turns on, the
  // rest of the frame waits for its end.
  SdlRect rect;
  const bool upright = sdlRectOf(sdlTexture, quad, uv[0], uv[1], uv[2], uv[3], rect);
  const bool oneToOne = upright && (rect.nothing || !rect.scaled);
  if (!m_replaying && (!oneToOne || !m_sampledWaiting.empty()) && ownDrawsPossible()) {
    m_deferred.push_back(Deferred{place, hidden});
    return;
  }
  if (!m_damage) {
    paintNow(sdlTexture, *data, quad, uv, rect, upright);
    return;
  }
  // Drawn again only where the frame changed: within each part of the
  // damage it meets.
  const SDL_Rect footprint = footprintOf(quad);
  for (const SDL_Rect& r : m_damage->rects())
    if (SDL_HasIntersection(&r, &footprint)) {
      setClip(&r);
      paintNow(sdlTexture, *data, quad, uv, rect, upright);
    }
}

void SdlRenderer::paintNow(SDL_Texture* sdlTexture, SdlTextureData& data,
                           const engine::QuadCommand& quad, const float (&uv)[4],
                           const SdlRect& rect, bool upright) {
  engine::Texture& texture = *quad.texture;
  const bool oneToOne = upright && (rect.nothing || !rect.scaled);
  if (m_frameSurface && sdlTexture != m_placeholder && upright && mayDrawHere() &&
      drawRectHere(sdlTexture, texture, quad, rect, quad.color.a == 255 && data.opaque))
    return;
  if (!m_frameSurface && oneToOne && !rect.nothing && sdlTexture != m_placeholder &&
      !(quad.color.a == 255 && data.opaque) && blendOntoTargetHere(sdlTexture, quad, rect))
    return;
  if (!oneToOne && sdlTexture != m_placeholder) waitsSampled(texture);
  if (m_software && drawTurnedRect(sdlTexture, data, quad)) return;
  if (sdlTexture != m_placeholder && blendTextHere(texture, data, quad, uv)) return;
  const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
  const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
  const float at[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = SDL_FPoint{quad.corners[i].x, quad.corners[i].y};
    vertices[i].color = color;
    vertices[i].tex_coord = SDL_FPoint{at[i][0], at[i][1]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_sdl, sdlTexture, vertices, 4, kIndices, 6);
  ++m_quads;
}

SDL_Surface* SdlRenderer::pixelsDrawnInto() {
  // A window's pixels are written by drawRectHere.
  if (!m_software || !m_target || SDL_GetRenderTarget(m_sdl)) return nullptr;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || m_target->w != w || m_target->h != h)
    return nullptr;
  return m_target;
}

bool SdlRenderer::lockForOwnDraw(SDL_Texture* texture, void*& pixels, int& pitch) {
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  // SDL's earlier draws land first. (Locking sends them only when they use
  // this picture.)
  SDL_RenderFlush(m_sdl);
  m_sampledWaiting.clear();
  return true;
}

SDL_Rect SdlRenderer::ownDrawClip(const SDL_Surface& into) const {
  // The whole target, or the part of it drawn again. (The surface's own
  // clip is what SDL last drew within.)
  SDL_Rect clip{0, 0, into.w, into.h};
  if (m_clipOn && !SDL_IntersectRect(&clip, &m_clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
  return clip;
}

bool SdlRenderer::blendOntoTargetHere(SDL_Texture* sdlTexture, const engine::QuadCommand& quad,
                                      SdlRect rect) {
  const engine::Color4B c = quad.color;
  SDL_Surface* into = m_ownDraws ? pixelsDrawnInto() : nullptr;
  if (!into || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255 ||
      !blendsOntoLikeSdlMmx(rect.format, into->format->format) || !mayDrawHere())
    return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (!lockForOwnDraw(sdlTexture, pixels, pitch)) return false;
  const SDL_Rect clip = ownDrawClip(*into);
  if (clipOneToOne(rect.src, rect.dst, rect.texW, rect.texH, clip)) {
    const SourceRows from{static_cast<const std::uint32_t*>(pixels), pitch, rect.texW, rect.texH};
    PixelRows to{static_cast<std::uint32_t*>(into->pixels), into->pitch, into->w, into->h};
    blendLikeSdlMmxRows(from, rect.src, to, rect.dst);
  }
  SDL_UnlockTexture(sdlTexture);
  ++m_quads;
  return true;
}

bool SdlRenderer::blendTextHere(const engine::Texture& texture, const SdlTextureData& data,
                                const engine::QuadCommand& quad, const float (&uv)[4]) {
  // Only text keeps its pixels, and only tinted or faded text is worth it;
  // it is uploaded as it is and blended (never copied).
  const engine::Texture::Pixels* pixels = texture.pixels();
  const engine::Color4B c = quad.color;
  if (!m_software || !m_ownDraws || !pixels ||
      (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) || data.opaque || data.scaleX != 1 ||
      data.scaleY != 1)
    return false;
  const int w = texture.pixelsWide(), h = texture.pixelsHigh();
  if (w <= 0 || h <= 0 || pixels->size() < std::size_t(w) * std::size_t(h) * 4) return false;
  // What SDL has queued lands first, as it would have; only while sending
  // it now changes none of its sampling (see drawNow).
  // It clips to the target alone: under a clip SDL draws it.
  if (!mayDrawHere() || m_clipOn || !pixelsDrawnInto()) return false;
  SDL_RenderFlush(m_sdl);
  m_sampledWaiting.clear();
  if (!blendTintedText(pixelsDrawnInto(), quad, pixels->data(), w, h, uv)) return false;
  ++m_quads;
  return true;
}

void SdlRenderer::coverAhead(const engine::QuadCommand* later, std::size_t count) {
  m_covers.clear();
  if (!m_software) return;
  if (count == 0) {
    // What was handed over since lies under the quads announced.
    const std::size_t under = m_lastFrame->handedOver();
    m_lastFrame->markUnder(under);
    m_keepUnder = m_slideCoverBottom > 0 && under > 0 && m_lastFrame->holding() &&
                  under == m_lastFrame->lastUnder() && lastFrameClearOf(m_slideCoverBottom);
    return;
  }
  m_slideCoverBottom = 0;
  // A screen sliding over another: the frame is drawn as it comes.
  m_damageAllowed = false;
  if (m_lastFrame->handedOver() != 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    const engine::QuadCommand& quad = later[i];
    const SdlTextureData* data =
        quad.texture ? quad.texture->backendData<SdlTextureData>(*this) : nullptr;
    // An opaque picture at full opacity, upright at one pixel per pixel, is
    // copied over every pixel of its rectangle (as SDL rounds it), whatever
    // was there.
    if (!data || !data->texture || !data->opaque || data->invisible || quad.color.a != 255 ||
        !onePixelPerPixel(*data, quad))
      continue;
    const engine::Vec2* c = quad.corners;
    if (!(c[1].x == c[2].x && c[2].y == c[3].y)) continue;
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    SDL_Rect r{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    // A pixel in from every edge, and within the frame.
    r.x += 1;
    r.y += 1;
    r.w -= 2;
    r.h -= 2;
    const SDL_Rect frame{0, 0, m_frameW, m_frameH};
    if (SDL_IntersectRect(&r, &frame, &r)) m_covers.push_back(r);
    // Across the whole design area from its top, the picture leaves the
    // screen under it showing below its bottom edge only.
    const engine::GLView* view = engine::Director::instance().getOpenGLView();
    if (!view) continue;
    const engine::Rect vp = view->getViewportRect();
    const int left = std::max(0, int(std::floor(vp.minX())));
    const int right = std::min(m_frameW, int(std::ceil(vp.maxX())));
    const int top = std::max(0, int(std::floor(vp.minY())));
    const SDL_Rect drawn{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    if (drawn.x <= left && drawn.x + drawn.w >= right && std::max(drawn.y, 0) <= top)
      m_slideCoverBottom = std::max(m_slideCoverBottom, drawn.y + drawn.h);
  }
}

bool SdlRenderer::lastFrameClearOf(int row) const {
  // Nothing the last frame drew over its still reached the rows kept now.
  const std::vector<DrawnQuad>& last = m_lastFrame->last();
  for (std::size_t i = m_lastFrame->lastUnder(); i < last.size(); ++i)
    if (const SDL_Rect f = footprintOf(last[i].quad); f.y + f.h > row) return false;
  return true;
}

bool SdlRenderer::hiddenUnderCover(const engine::QuadCommand& quad) const {
  if (m_covers.empty()) return false;
  const SDL_Rect f = footprintOf(quad);
  for (const SDL_Rect& r : m_covers)
    if (f.x >= r.x && f.x + f.w <= r.x + r.w && f.y >= r.y && f.y + f.h <= r.y + r.h) return true;
  return false;
}

bool SdlRenderer::onePixelPerPixel(const SdlTextureData& data, const engine::QuadCommand& quad) {
  const engine::Vec2* c = quad.corners;
  if (c[0].y != c[1].y || c[0].x != c[3].x || c[1].x < c[0].x || c[3].y < c[0].y) return false;
  const float w = c[1].x - c[0].x, h = c[3].y - c[0].y;
  return std::abs(w - quad.source.size.width * data.scaleX) < 0.5f &&
         std::abs(h - quad.source.size.height * data.scaleY) < 0.5f;
}

bool SdlRenderer::drawTurnedRect(SDL_Texture* sdlTexture, SdlTextureData& data,
                                 const engine::QuadCommand& quad) {
  const engine::Vec2* c = quad.corners;
  if (c[0].y == c[1].y && c[0].x == c[3].x) return false;  // upright: SDL copies it as it is
  const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y;  // along the picture's top edge
  const float fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;  // down its left edge
  const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
  if (w < 1e-3f || h < 1e-3f || std::abs(ex * fx + ey * fy) > 1e-3f * w * h)
    return false;  // skewed
  SDL_Rect src{0, 0, 0, 0};
  if (sdlTexture == m_placeholder) {
    SDL_QueryTexture(sdlTexture, nullptr, nullptr, &src.w, &src.h);
  } else {
    int tw = 0, th = 0;
    SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
    if (!turnedSourceOf(quad, data, tw, th, src)) return false;
  }
  // Mirrored pictures run against their top edge; SDL flips, then turns.
  const bool mirrored = ex * fy - ey * fx < 0;
  double degrees = std::atan2(mirrored ? -ey : ey, mirrored ? -ex : ex) * 180.0 / std::numbers::pi;
  // A body at rest is often turned by a hair off a quarter turn; under a
  // quarter pixel at the corners it is drawn square, which SDL does as a
  // plain (or quarter-turned) copy.
  const double square = std::round(degrees / 90) * 90;
  if (std::abs(std::sin((degrees - square) * std::numbers::pi / 180.0)) * double(w + h) < 0.5)
    degrees = square;
  // SDL turns a picture smoothly by making a new one on every draw, which
  // for a large picture costs more than the rest of the frame: those are
  // turned here, small ones (crates, planks) by SDL.
  if (degrees != square && sdlTexture != m_placeholder && src.w * src.h > kLargestSdlTurn &&
      drawTurnedHere(sdlTexture, data, quad, src))
    return true;
  const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
  const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
  SDL_SetTextureColorMod(sdlTexture, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(sdlTexture, quad.color.a);
  if (src.w * src.h > kLargestSdlTurn)
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeNearest);
  else if (turnLikeSdlHere(sdlTexture, quad, src, dst, degrees, mirrored))
    return true;
  SDL_RenderCopyExF(m_sdl, sdlTexture, &src, &dst, degrees, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sdlTexture, 255);
  ++m_quads;
  return true;
}

bool SdlRenderer::sdlRectOf(SDL_Texture* sdlTexture, const engine::QuadCommand& quad, float u0,
                            float v0, float u1, float v1, SdlRect& rect) const {
  if (SDL_QueryTexture(sdlTexture, &rect.format, nullptr, &rect.texW, &rect.texH) != 0)
    return false;
  CopyRect copy;
  if (!copyRectOf(quad, rect.texW, rect.texH, {u0, v0, u1, v1}, m_frameW, m_frameH, copy))
    return false;
  rect.src = copy.src;
  rect.dst = copy.dst;
  rect.nothing = copy.nothing;
  rect.scaled = copy.scaled;
  return true;
}

bool SdlRenderer::drawRectHere(SDL_Texture* sdlTexture, const engine::Texture& texture,
                               const engine::QuadCommand& quad, SdlRect rect, bool copy) {
  if (rect.nothing) return true;
  const Tint tint{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
  const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  if (rect.format != SDL_PIXELFORMAT_ARGB8888 && rect.format != SDL_PIXELFORMAT_ABGR8888)
    return false;
  bool linear = false;
  if (rect.scaled) {
    // Scaled (a picture SDL rounds a pixel short, or drawn at another size):
    // an untinted copy or any blend, at the frame's end, when the sampling
    // SDL would use when its queue is sent is known: the picture's now,
    // which no later quad changes.
    SDL_ScaleMode sampling = SDL_ScaleModeLinear;
    if ((copy && !untinted) || !m_lookingAhead ||
        SDL_GetTextureScaleMode(sdlTexture, &sampling) != 0 ||
        !m_ahead->keeps(&texture, m_replayAt, sampling))
      return false;
    // Linear sampling: SDL stretches the picture into one of its own and
    // lands that one to one, with arithmetic known to the bit on x86-64.
    linear = sampling != SDL_ScaleModeNearest;
    if (linear && (rect.format != SDL_PIXELFORMAT_ARGB8888 || !stretchesLikeSdlSse() ||
                   (!copy && untinted && !blendsLikeSdlMmx())))
      return false;
  } else if (copy ? !untinted
                  : untinted && (rect.format != SDL_PIXELFORMAT_ARGB8888 || !blendsLikeSdlMmx())) {
    // One to one: an opaque picture copied untinted, or a picture blended
    // tinted or faded, or untinted where SDL's blitter is known to the bit
    // (an ARGB picture, on x86).
    return false;
  }
  if (copy && rect.format != SDL_PIXELFORMAT_ARGB8888) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (!lockForOwnDraw(sdlTexture, pixels, pitch)) return false;
  const SDL_Rect clip = ownDrawClip(*m_frameSurface);
  // A scaled copy SDL would clip (or make in a picture of its own first)
  // is left to it.
  if (rect.scaled && !scaledCopyUnclipped(rect.dst, m_frameSurface->w, m_frameSurface->h, clip)) {
    SDL_UnlockTexture(sdlTexture);
    return false;
  }
  ++m_quads;
  if (rect.scaled || clipOneToOne(rect.src, rect.dst, rect.texW, rect.texH, clip)) {
    const SourceRows from{static_cast<const std::uint32_t*>(pixels), pitch, rect.texW, rect.texH};
    PixelRows to{static_cast<std::uint32_t*>(m_frameSurface->pixels), m_frameSurface->pitch,
                 m_frameSurface->w, m_frameSurface->h};
    if (linear)
      stretchLinearOnto(*m_stretch, from, rect.src,
                        copy       ? Landing::Copy
                        : untinted ? Landing::Blend
                                   : Landing::BlendTinted,
                        tint, to, rect.dst);
    else if (copy)
      copyDroppingAlpha(from, rect.src, to, rect.dst);
    else if (untinted && !rect.scaled)
      blendLikeSdlMmxRows(from, rect.src, to, rect.dst);
    else
      blendLikeSdl(from, rect.src,
                   rect.format == SDL_PIXELFORMAT_ARGB8888 ? PixelLayout::Argb : PixelLayout::Abgr,
                   tint, to, PixelLayout::Xrgb, rect.dst);
  }
  SDL_UnlockTexture(sdlTexture);
  return true;
}

bool SdlRenderer::readBack(SDL_Texture* texture, std::vector<Uint32>& pixels) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Texture* copy =
      SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return false;
  SDL_Texture* drawingInto = SDL_GetRenderTarget(m_sdl);
  pixels.resize(std::size_t(w) * h);
  // Copied as it is, alpha and all, then read.
  SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blending);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const bool ok = SDL_SetRenderTarget(m_sdl, copy) == 0 &&
                  SDL_RenderCopy(m_sdl, texture, nullptr, nullptr) == 0 &&
                  SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       w * int(sizeof(Uint32))) == 0;
  SDL_SetRenderTarget(m_sdl, drawingInto);
  SDL_DestroyTexture(copy);
  SDL_SetTextureBlendMode(texture, blending);
  if (!ok) pixels.clear();
  return ok;
}

bool SdlRenderer::drawTurnedHere(SDL_Texture* sdlTexture, SdlTextureData& data,
                                 const engine::QuadCommand& quad, const SDL_Rect& src) {
  int tw = 0, th = 0;
  SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
  if (data.turnPixels.size() != std::size_t(tw) * th && !readBack(sdlTexture, data.turnPixels))
    return false;
  const TurnedPicture picture{data.turnPixels.data(),
                              tw,
                              th,
                              float(src.x),
                              float(src.y),
                              float(src.w),
                              float(src.h),
                              quad.corners[0],
                              quad.corners[1],
                              quad.corners[3]};
  const SDL_Rect box = turnedBounds(picture, m_frameW, m_frameH);
  if (box.w <= 0 || box.h <= 0) return true;
  if (blendTurnedHere(picture, box, quad)) return true;
  // One canvas for every picture turned here, grown when one needs more.
  // A turning picture's box grows a pixel or two a frame: the canvas grows
  // in steps of kTurnCanvasStep pixels (within the frame), not with it,
  // each new one being a new allocation of up to the frame's size.
  if (box.w > m_turnCanvasW || box.h > m_turnCanvasH) {
    const auto grown = [](int need, int have, int frame) {
      if (need <= have) return have;
      return std::max(
          need, std::min(frame, (need + kTurnCanvasStep - 1) / kTurnCanvasStep * kTurnCanvasStep));
    };
    const int w = grown(box.w, m_turnCanvasW, m_frameW);
    const int h = grown(box.h, m_turnCanvasH, m_frameH);
    SDL_Texture* canvas =
        SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!canvas) return false;
    if (m_turnCanvas) SDL_DestroyTexture(m_turnCanvas);
    m_turnCanvas = canvas;
    m_turnCanvasW = w;
    m_turnCanvasH = h;
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeNearest);
  }
  const SDL_Rect part{0, 0, box.w, box.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(m_turnCanvas, &part, &pixels, &pitch) != 0) return false;
  m_turnCanvasIdleFrames = 0;
  // Every pixel of the part is written: a canvas made again draws the same.
  drawTurned(picture, box, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(m_turnCanvas);
  SDL_SetTextureColorMod(m_turnCanvas, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(m_turnCanvas, quad.color.a);
  SDL_RenderCopy(m_sdl, m_turnCanvas, &part, &box);
  ++m_quads;
  return true;
}

bool SdlRenderer::blendTurnedHere(const TurnedPicture& picture, const SDL_Rect& box,
                                  const engine::QuadCommand& quad) {
  // Untinted onto the window, where SDL's blend of the turned pixels is
  // known to the bit: blended straight into the window's pixels, without
  // the turned picture written out first and SDL's pass over it.
  const engine::Color4B c = quad.color;
  if (!m_frameSurface || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255 ||
      !blendsLikeSdlMmx() || !mayDrawHere())
    return false;
  // Only where SDL would blend all of it: within the window, or the part of
  // it drawn again.
  SDL_Rect clip{0, 0, m_frameSurface->w, m_frameSurface->h};
  if (m_clipOn && !SDL_IntersectRect(&clip, &m_clip, &clip)) return false;
  SDL_Rect inside;
  if (!SDL_IntersectRect(&box, &clip, &inside) || !SDL_RectEquals(&inside, &box)) return false;
  SDL_RenderFlush(m_sdl);
  m_sampledWaiting.clear();
  auto* frame = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(m_frameSurface->pixels) +
                                                 std::ptrdiff_t(box.y) * m_frameSurface->pitch) +
                box.x;
  blendTurned(picture, box, frame, m_frameSurface->pitch);
  ++m_quads;
  return true;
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
  const auto fill = [&] {
    for (const SDL_FRect& band : bands)
      if (band.w > 0 && band.h > 0) SDL_RenderFillRectF(m_sdl, &band);
  };
  if (!m_damage) {
    fill();
    return;
  }
  for (const SDL_Rect& r : m_damage->rects()) {
    setClip(&r);
    fill();
  }
}

void SdlRenderer::present() {
  SDL_Window* window = m_damage ? SDL_RenderGetWindow(m_sdl) : nullptr;
  int w = 0, h = 0;
  if (!window || SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0) {
    SDL_RenderPresent(m_sdl);
    return;
  }
  // Only what was drawn again goes out to the window; the rest of it shows
  // the last frame already.
  SDL_RenderFlush(m_sdl);
  const SDL_Rect surface{0, 0, w, h};
  std::vector<SDL_Rect> rects;
  for (SDL_Rect r : m_damage->rects())
    if (SDL_IntersectRect(&r, &surface, &r)) rects.push_back(r);
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

void SdlRenderer::endFrame() {
  const bool repeat = m_lastFrame->repeated();
  if (repeat) {
    // The target still holds this very frame: it is left as it is, and its
    // pictures count as drawn, as they would have been.
    for (const DrawnQuad& drawn : m_lastFrame->last()) countAsDrawn(drawn);
  } else {
    drawQuadsSoFar(true);
    fillBorders();
    setClip(nullptr);
  }
  m_lastFrame->end();
  if (!m_pendingShot.empty()) {
    m_shotWritten = writePng(m_pendingShot);
    m_pendingShot.clear();
  }
  // A repeat is on the screen already: presenting it again would only copy
  // the same pixels out once more.
  if (!repeat) present();
  m_damage.reset();
  // Pictures decoded ahead (the next screens' warmed backgrounds among
  // them) share the budget with the uploads.
  m_uploads->endFrame(m_decoder ? m_decoder->bytesWaiting() : 0);
  m_inFrame = false;
  if (m_turnCanvas && m_turnCanvasScreenGone && ++m_turnCanvasIdleFrames > kTurnCanvasIdleFrames) {
    SDL_DestroyTexture(m_turnCanvas);
    m_turnCanvas = nullptr;
    m_turnCanvasW = m_turnCanvasH = 0;
    m_turnCanvasScreenGone = false;
  }
}

engine::Texture* SdlRenderer::renderText(const std::string& text, const std::string& fontName,
                                         float fontSize) {
  TTF_Font* font = m_fonts->font(fontName, int(std::lround(fontSize)));
  if (!font || text.empty()) return m_textFallback.renderText(text, fontName, fontSize);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = nullptr;
  if (text.find('\n') != std::string::npos) {
    media().TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    rendered = media().TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
  } else {
    rendered = media().TTF_RenderUTF8_Blended(font, text.c_str(), white);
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
  engine::Texture::Pixels buffer(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    SDL_memcpy(buffer.data() + std::size_t(y) * w * 4,
               static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
               std::size_t(w) * 4);
  SDL_FreeSurface(rgba);
  engine::Texture* texture = engine::Texture::makeForPath("<text:" + text + ">", w, h, false);
  texture->setPixels(std::move(buffer));
  texture->autorelease();  // the label takes its own reference
  return texture;
}

void SdlRenderer::prepareTexture(engine::Texture& texture) {
  if (m_decoder) m_decoder->request(texture, dataFor(*this, texture), wantedPictureScale());
}

bool SdlRenderer::finishAhead(engine::Texture& texture) {
  SdlTextureData* data = texture.backendData<SdlTextureData>(*this);
  if (!m_decoder || !data || data->texture || data->tried) return true;  // nothing ahead, or drawn
  switch (m_decoder->ahead(*data, m_pictureScale)) {
    case TextureDecoder::Ahead::Running:
      m_decoder->hurry(*data);
      return false;
    case TextureDecoder::Ahead::Dropped:
      // Left unstarted with the screen it was asked on: asked again.
      data->job.reset();
      m_decoder->request(texture, *data, wantedPictureScale());
      return !data->job;
    case TextureDecoder::Ahead::Lost:
      // One that failed or was made for another scale is left to its first
      // draw, which decodes it again (and names a broken file).
      return true;
    case TextureDecoder::Ahead::Ready:
      break;
  }
  // Uploaded now, between frames, the same way its first draw would.
  uploadTexture(m_sdl, *this, texture, m_pictureFormat, m_pictureScale, m_decoder.get());
  m_uploads->drawn(*data);
  return true;
}

void SdlRenderer::keepAhead(engine::Texture& texture) {
  // Counted as drawn in this frame, which the budget never lets go.
  if (SdlTextureData* data = texture.backendData<SdlTextureData>(*this)) m_uploads->drawn(*data);
}

void SdlRenderer::setUploadBudget(std::size_t bytes) { m_uploads->setBudget(bytes); }

std::size_t SdlRenderer::uploadedBytes() const { return m_uploads->bytesKept(); }

void SdlRenderer::texturesPurged() {
  if (m_decoder) m_decoder->dropQueued();
  if (m_turnCanvas) {
    m_turnCanvasScreenGone = true;
    m_turnCanvasIdleFrames = 0;
  }
}

bool SdlRenderer::isNewPicture(const engine::Texture& texture) const {
  const auto* data = texture.backendData<SdlTextureData>(*this);
  return !data || !(data->texture || data->tried);
}

void SdlRenderer::setDecodeAhead(bool on) {
  if (on == bool(m_decoder)) return;
  if (on) {
    m_decoder = std::make_unique<TextureDecoder>(m_pictureFormat, m_software);
    return;
  }
  // A picture whose decode was asked for is decoded afresh when first drawn.
  m_decoder.reset();
}

bool SdlRenderer::writePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) {
    // The file is closed here, not by SDL_image, so that a write that fails
    // only when the last buffer goes out (a full disk) is seen.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    // A .bmp name is written uncompressed: the same pixels in a fraction of
    // the time, for the tests that compare hundreds of pictures.
    const bool bmp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
    ok = out && (bmp ? SDL_SaveBMP_RW(shot, out, 0) : media().IMG_SavePNG_RW(shot, out, 0)) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
  }
  if (!ok) engine::Log::warn("sdl", "cannot write screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  if (m_inFrame) {
    finishQuads();
    return writePng(path);
  }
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
