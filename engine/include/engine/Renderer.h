#pragma once

#include <engine/Geometry.h>

#include <cstddef>
#include <string>

namespace engine {

class Texture;

// One textured quad in frame pixels (origin top-left, y down), corners in the
// order top-left, top-right, bottom-right, bottom-left of the source rectangle.
struct QuadCommand {
  Texture* texture = nullptr;  // never null; may be flagged missing
  Rect source;                 // in texture pixels, origin top-left
  Vec2 corners[4];
  Color4B color;  // tint (rgb) and opacity (a)
};

// Whether the quad lies wholly outside a frame of that many pixels (a screen
// sliding in starts above the frame): nothing of it is drawn or uploaded.
bool isOffFrame(const QuadCommand& quad, int framePixelsWide, int framePixelsHigh);

// The drawing backend. The core walks the visible tree in draw order and
// hands it quads; labels ask it to rasterise their text into a texture.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void beginFrame(int framePixelsWide, int framePixelsHigh) = 0;
  virtual void drawQuad(const QuadCommand& quad) = 0;
  // Fills the areas outside the design area (show-all borders) and presents.
  virtual void endFrame() = 0;
  // A texture holding `text` in white, for labels. Never null: a backend that
  // cannot rasterise returns a texture of an estimated size with no pixels.
  // The texture comes autoreleased: the caller retains it to keep it.
  virtual Texture* renderText(const std::string& text, const std::string& fontName,
                              float fontSize) = 0;
  // Writes the last presented frame as PNG; false if unsupported or failed.
  virtual bool saveScreenshot(const std::string& path) {
    (void)path;
    return false;
  }
  // A texture for an image file was just made (a screen or an animation is
  // being built): a backend may start decoding it now, off the main thread,
  // so the frame that first shows it does not wait for the file.
  virtual void prepareTexture(Texture& texture) { (void)texture; }
  // Called between frames for a texture prepared ahead that no frame has
  // drawn yet: a backend may finish its work on it now (upload a decode that
  // is done), so the frame that first shows it only draws. False while there
  // is still something to wait for (the decode runs on); true once nothing
  // more can be done ahead.
  virtual bool finishAhead(Texture& texture) {
    (void)texture;
    return true;
  }
  // Called each frame for a texture finished ahead that is still expected
  // soon: a backend that lets the pictures drawn longest ago go (an upload
  // budget) keeps this one, which would otherwise be made again on the very
  // frame that first shows it.
  virtual void keepAhead(Texture& texture) { (void)texture; }
  // The texture cache was just purged for a new screen: work prepared ahead
  // for the screen before it can be dropped.
  virtual void texturesPurged() {}
  // The quads the frame will draw later, over everything drawn from now on
  // (a screen sliding in, over the still of the one that left): a renderer
  // may leave out what those will cover entirely anyway. Called again with
  // none before they come.
  virtual void coverAhead(const QuadCommand* later, std::size_t count) {
    (void)later;
    (void)count;
  }
  // False for a renderer that shows nothing: the director then draws no
  // frame for it (walking the scene would cost a --no-render replay as much
  // as the physics does).
  virtual bool wantsScene() const { return true; }
  // True while `texture` has never been drawn by this renderer (so a frame
  // showing it would be the first to decode and upload it).
  virtual bool isNewPicture(const Texture& texture) const {
    (void)texture;
    return false;
  }
};

// Draws nothing and estimates text sizes; for unit tests and --no-render runs.
class NullRenderer : public Renderer {
 public:
  void beginFrame(int, int) override { ++frames; }
  void drawQuad(const QuadCommand&) override { ++quads; }
  void endFrame() override {}
  Texture* renderText(const std::string& text, const std::string& fontName,
                      float fontSize) override;
  bool wantsScene() const override { return false; }
  long frames = 0;
  long quads = 0;
};

// The renderer in use (a NullRenderer until a backend installs its own).
// Changing it drops every texture's backend data.
Renderer& currentRenderer();
void setCurrentRenderer(Renderer* renderer);  // nullptr restores the null one

}  // namespace engine
