#pragma once

#include <engine/Renderer.h>
#include <engine/Texture.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine_sdl {

class FontCache;
class FrameDamage;
class LastFrame;
class LinearStretch;
class SamplingAhead;
struct DrawnQuad;
struct TurnedPicture;
class SdlTextureData;
class TextureDecoder;
class UploadBudget;

// Draws the engine's quads with an SDL renderer: a window's, or a software
// renderer on a surface for headless runs. Both go through the same code, so a
// headless screenshot shows what the window would.
class SdlRenderer : public engine::Renderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // `renderer` is not owned and must outlive this object and every texture
  // uploaded through it (restore the null renderer before destroying it).
  explicit SdlRenderer(SDL_Renderer* renderer, std::string defaultFontPath = kDefaultFont);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame(int framePixelsWide, int framePixelsHigh) override;
  void drawQuad(const engine::QuadCommand& quad) override;
  void endFrame() override;
  engine::Texture* renderText(const std::string& text, const std::string& fontName,
                              float fontSize) override;
  void prepareTexture(engine::Texture& texture) override;
  bool finishAhead(engine::Texture& texture) override;
  void keepAhead(engine::Texture& texture) override;
  void texturesPurged() override;
  bool isNewPicture(const engine::Texture& texture) const override;
  // Quads hidden under an opaque picture the frame draws later are left out.
  void coverAhead(const engine::QuadCommand* later, std::size_t count) override;
  // Renders the director's current frame and writes it as PNG (as BMP when
  // the name ends in .bmp).
  bool saveScreenshot(const std::string& path) override;

  // Writes the pixels drawn so far (the frame in progress, or the last one if
  // no frame is in progress). The window's back buffer is only valid before
  // it is presented, which is why screenshots are taken inside endFrame.
  bool writePng(const std::string& path);

  // Draws every quad handed over so far, so that what follows (drawn with
  // SDL directly, like the pause overlay's dimming) lands on top of them.
  void finishQuads();

  // The target's pixels may no longer show the last frame (the window was
  // exposed, resized or made again): the next frame is drawn and presented
  // in full even if it repeats the last one.
  void redrawNextFrame();

  // Decoding ahead (on by default) starts every picture's decode on worker
  // threads as soon as its texture is made. Off, a picture is decoded when
  // first drawn: for frames drawn only on demand, where most pictures are
  // never drawn at all.
  void setDecodeAhead(bool on);

  // What the uploaded pictures may hold between them (40 MB unless set);
  // past it, those drawn longest ago are made again when next drawn.
  void setUploadBudget(std::size_t bytes);
  // What they hold now.
  std::size_t uploadedBytes() const;
  // What the canvas large pictures are turned on holds (0: none made).
  std::size_t turnCanvasBytes() const {
    return std::size_t(m_turnCanvasW) * std::size_t(m_turnCanvasH) * 4;
  }

  // On (the default), the software renderer's commonest draws onto the
  // window are written by this renderer itself, pixel for pixel what SDL
  // would draw; off, SDL draws everything (to compare the two).
  void setOwnDraws(bool on) { m_ownDraws = on; }
  // On (the default), a frame of a software target that differs from the
  // last one in a few places is drawn and presented only there (see
  // FrameDamage.h); off, every frame that changed is drawn in full (to
  // compare the two).
  void setDamageRedraw(bool on) { m_damageRedraw = on; }
  // The surface a software renderer made on one (not a window's) draws
  // into: tinted text is then blended into it here too (see TintedText.h).
  void drawsInto(SDL_Surface* target) { m_target = target; }

  SDL_Renderer* sdlRenderer() const { return m_sdl; }
  long quadsDrawn() const { return m_quads; }

 private:
  void fillBorders();
  // A quad of the frame, drawn now or (behind a picture still being decoded)
  // at the frame's end.
  void drawFresh(const engine::QuadCommand& quad);
  // Draws the frame's quad recorded at `place` (see LastFrame), unless
  // `hidden` under a picture drawn later.
  void drawNow(std::size_t place, bool hidden);
  // Draws the quads that waited, knowing the rest of the frame when it
  // `frameEnds`.
  void flushDeferred(bool frameEnds);
  // True when the renderer may write some draws into the target itself.
  bool ownDrawsPossible() const;
  // How the frame's quad at `place`, the `index`th of those waiting for the
  // frame's end, will set its picture's sampling.
  void predictSampling(std::size_t place, std::size_t index);
  // How drawing the quad (drawNow, then drawTurnedRect) sets its picture's
  // sampling (see SamplingAhead.h), told from the picture's upload as it
  // stands; kEither while that upload is still to be made.
  static std::uint8_t samplingOf(const engine::QuadCommand& quad, const SdlTextureData* data);
  // Frame pixels per picture point along the quad's top edge (0: no source).
  static float drawnScaleOf(const engine::QuadCommand& quad);
  // True when the upload, made smaller than the renderer's scale, is made
  // again at it before the quad is drawn (see drawNow).
  static bool remadeLarger(const SdlTextureData& data, const engine::QuadCommand& quad);
  // The part of a `texW` x `texH` upload a turned quad shows, in whole
  // upload pixels; false when its source is not whole picture pixels.
  static bool turnedSourceOf(const engine::QuadCommand& quad, const SdlTextureData& data, int texW,
                             int texH, SDL_Rect& src);
  // True when SDL's waiting draws may be sent now without changing how any
  // of them is sampled.
  bool mayDrawHere() const;
  // The picture has a draw waiting in SDL's queue that SDL scales or turns.
  void waitsSampled(const engine::Texture& texture);
  // The quads held back while the frame matched the last one, drawn after all.
  void drawHeld();
  // Everything handed over so far drawn, and the frame cleared if none
  // covered it; the frame may go on unless it `frameEnds`.
  void drawQuadsSoFar(bool frameEnds);
  // Whether a quad that differs from the last frame's is collected, for the
  // frame to be drawn only where it changed, rather than drawn now.
  bool collects(const engine::QuadCommand& quad, std::uint64_t upload) const;
  // Draws the frame's held and collected quads only where the frame
  // differs from the last one; false (nothing drawn) when it is to be drawn
  // in full.
  bool drawDamage();
  // Works out where the frame is drawn again; false when it cannot be told
  // (or is most of the frame).
  bool planDamage(FrameDamage& damage);
  // Notes how the quad's picture is sampled for it, and whether SDL scales
  // or turns it (its pixels then depend on that sampling and on the clip).
  void noteSampling(DrawnQuad& drawn, SDL_Texture* sdlTexture, const SdlTextureData& data,
                    const float (&uv)[4]) const;
  // What SDL and the renderer's own draws write within (null: everywhere).
  void setClip(const SDL_Rect* clip);
  // The frame cleared to black (only its damage, when drawn only there).
  void clearFrame();
  // The frame handed to the window: only its damage when drawn only there.
  void present();
  // Names the upload the texture's pixels would be drawn from now (0: none).
  std::uint64_t uploadOf(const engine::Texture& texture) const;
  // The frame's pending clear, done unless `first` (the first quad drawn,
  // null if none) covers the design area with opaque pixels.
  void clearUnlessCovered(const engine::QuadCommand* first, const SdlTextureData* data);
  // The software renderer fills triangles pixel by pixel, ten times slower
  // than it copies: a turned (or mirrored) rectangle goes through
  // SDL_RenderCopyEx instead. False when the quad is upright or not a
  // rectangle, for the triangles to draw.
  bool drawTurnedRect(SDL_Texture* sdlTexture, SdlTextureData& data,
                      const engine::QuadCommand& quad);
  // A large picture turned smoothly here and blended onto the frame; false
  // when that cannot be done, for SDL to turn it.
  bool drawTurnedHere(SDL_Texture* sdlTexture, SdlTextureData& data,
                      const engine::QuadCommand& quad, const SDL_Rect& src);
  // Such a picture blended straight into the window's pixels, when that is
  // known to give SDL's pixels; false for it to be turned into a picture of
  // its own that SDL blends.
  bool blendTurnedHere(const TurnedPicture& picture, const SDL_Rect& box,
                       const engine::QuadCommand& quad);
  // A small picture SDL would turn (`src` of its upload to `dst`, turned by
  // `degrees`, mirrored or not), or copy for being turned by whole turns,
  // turned and blended straight into the window's pixels (or the headless
  // surface's), giving SDL's own pixels without the pictures SDL makes for
  // every such draw; false for SDL to draw it (SdlRendererTurn.cpp).
  bool turnLikeSdlHere(SDL_Texture* sdlTexture, const engine::QuadCommand& quad,
                       const SDL_Rect& src, const SDL_FRect& dst, double degrees, bool mirrored);
  // How SDL draws an upright rectangle quad: the part of the upload and the
  // place, in whole pixels, as SDL works them out.
  struct SdlRect {
    SDL_Rect src{}, dst{};
    Uint32 format = 0;
    int texW = 0, texH = 0;
    bool nothing = false;  // SDL draws nothing of it
    bool scaled = false;   // SDL scales it (the sizes differ)
  };
  // The quad drawn as drawNow decided, within the clip in force: `rect`
  // as sdlRectOf made it, `upright` what it returned.
  void paintNow(SDL_Texture* sdlTexture, SdlTextureData& data, const engine::QuadCommand& quad,
                const float (&uv)[4], const SdlRect& rect, bool upright);
  // False when the quad is not an upright rectangle (SDL turns it, or fills
  // triangles).
  bool sdlRectOf(SDL_Texture* sdlTexture, const engine::QuadCommand& quad, float u0, float v0,
                 float u1, float v1, SdlRect& rect) const;
  // An upright picture drawn onto the window, written here as SDL would
  // write it: one to one, an opaque one copied (`copy`) untinted or one
  // blended tinted or faded; scaled, when SDL samples it nearest for good,
  // copied untinted or blended; false for SDL to draw everything else (see
  // SdlBlit.h).
  bool drawRectHere(SDL_Texture* sdlTexture, const engine::Texture& texture,
                    const engine::QuadCommand& quad, SdlRect rect, bool copy);
  // The picture's pixels locked for a draw written here, SDL's earlier draws
  // sent first; false when it cannot be locked.
  bool lockForOwnDraw(SDL_Texture* texture, void*& pixels, int& pitch);
  // Where a draw written into `into` may land: all of it, within the clip.
  SDL_Rect ownDrawClip(const SDL_Surface& into) const;
  // An untinted picture blended one to one into the headless surface's
  // pixels here, as SDL's MMX blitter would (the same layout on both
  // sides); false for SDL to draw it.
  bool blendOntoTargetHere(SDL_Texture* sdlTexture, const engine::QuadCommand& quad, SdlRect rect);
  // Tinted or faded text blended into the target's pixels here, exactly as
  // SDL would; false for SDL to draw the quad.
  bool blendTextHere(const engine::Texture& texture, const SdlTextureData& data,
                     const engine::QuadCommand& quad, const float (&uv)[4]);
  // True when the quad lies wholly under a picture announced by coverAhead.
  bool hiddenUnderCover(const engine::QuadCommand& quad) const;
  // True when no quad the last frame drew over its still reached `row` or
  // below.
  bool lastFrameClearOf(int row) const;
  // A quad left undrawn counts with the upload budget as it did when drawn.
  void countAsDrawn(const DrawnQuad& drawn);
  // The surface given to drawsInto, when SDL draws into it now (null: not).
  SDL_Surface* pixelsDrawnInto();
  // The texture's pixels as 32-bit ARGB rows; false when they cannot be read.
  bool readBack(SDL_Texture* texture, std::vector<Uint32>& pixels);
  // True when the quad shows its picture upright at one pixel per upload
  // pixel.
  static bool onePixelPerPixel(const SdlTextureData& data, const engine::QuadCommand& quad);
  // What pictures are scaled by when uploaded: the frame's pixels per design
  // point for the software renderer, which then copies instead of scaling
  // on every frame; 1 for a GPU.
  float wantedPictureScale() const;
  SDL_Renderer* m_sdl;
  std::unique_ptr<FontCache> m_fonts;
  engine::NullRenderer m_textFallback;  // sizes text when no font can be opened
  SDL_Texture* m_placeholder = nullptr;
  SDL_Texture* m_turnCanvas = nullptr;  // where large pictures are turned
  int m_turnCanvasW = 0, m_turnCanvasH = 0;
  // Where a small picture turned by turnLikeSdlHere is first scaled to its
  // drawn size, as SDL scales it: kept from one draw to the next.
  SDL_Surface* m_turnScaled = nullptr;
  // The canvas grows to the largest picture turned (5 MB for level 6's
  // aircraft at 1920x1080) and most screens turn none: it is let go once
  // the screen it was made for is gone and it has not been used for a
  // while (longer than a screen change's slide, which still shows the old
  // screen's pictures).
  bool m_turnCanvasScreenGone = false;
  int m_turnCanvasIdleFrames = 0;
  Uint32 m_pictureFormat;                     // what pictures are decoded into
  float m_pictureScale = 1;                   // what they are scaled by
  std::unique_ptr<TextureDecoder> m_decoder;  // null when not decoding ahead
  std::unique_ptr<UploadBudget> m_uploads;    // what the uploads may hold
  // This frame's quads waiting for a decode, or for the frame's end.
  struct Deferred {
    std::size_t place;  // in the frame (see LastFrame)
    bool hidden;        // under a picture drawn later
  };
  std::vector<Deferred> m_deferred;
  std::unique_ptr<LastFrame> m_lastFrame;  // what the target shows, to spot a repeat
  std::vector<SDL_Rect> m_covers;          // what pictures drawn later will cover
  // The first frame row below a picture announced to cover the design area
  // from its top (a screen sliding in; 0: none), and whether the still under
  // it is left as the last frame drew it.
  int m_slideCoverBottom = 0;
  bool m_keepUnder = false;
  int m_frameW = 0, m_frameH = 0;
  bool m_inFrame = false;
  bool m_clearPending = false;
  std::string m_pendingShot;
  bool m_shotWritten = false;
  long m_quads = 0;
  bool m_software = false;  // SDL's own software renderer (headless, or no GPU)
  // The window's pixels, this frame, when the software renderer draws into
  // them and some draws are done here (null otherwise).
  SDL_Surface* m_frameSurface = nullptr;
  bool m_ownDraws = true;
  bool m_damageRedraw = true;
  // This frame may be drawn only where it changed (no screen slides over
  // another), and where that is once it is (null: drawn in full).
  bool m_damageAllowed = false;
  std::unique_ptr<FrameDamage> m_damage;
  SDL_Rect m_clip{0, 0, 0, 0};
  bool m_clipOn = false;
  // The pictures of SDL's waiting draws that it scales or turns.
  std::vector<const engine::Texture*> m_sampledWaiting;
  // How the pictures' sampling is set by the quads drawn at the frame's end.
  std::unique_ptr<SamplingAhead> m_ahead;
  std::unique_ptr<LinearStretch> m_stretch;  // pictures scaled with linear sampling, drawn here
  bool m_replaying = false;                  // drawing the quads that waited
  bool m_lookingAhead = false;               // ...at the frame's end, with m_ahead made for them
  std::size_t m_replayAt = 0;                // which of them is being drawn
  SDL_Surface* m_target = nullptr;           // what it draws into, when made on a surface
};

}  // namespace engine_sdl
