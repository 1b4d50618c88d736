#pragma once

#include <engine/Geometry.h>

#include <string>

namespace engine {

enum class ResolutionPolicy { ExactFit, ShowAll };

struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

// The window surface as the engine sees it: a frame of pixels and the design
// area mapped onto it. ExactFit stretches each axis; ShowAll scales uniformly,
// centred, with borders. Frame pixels have their origin at the top left.
class GLView {
 public:
  virtual ~GLView() = default;

  // Made by the backend's factory (the SDL window, or the headless surface).
  static GLView* create(const std::string& title);
  using Factory = GLView* (*)(const std::string& title);
  static void setFactory(Factory f);

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getTitle() const { return m_title; }
  void setTitle(const std::string& t) { m_title = t; }
  Size getFrameSize() const { return m_frameSize; }
  virtual void setFrameSize(Size s);
  void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // The design area's place in the frame, in pixels (origin top-left).
  Rect getViewportRect() const;

  Vec2 framePixelToDesign(Vec2 pixel) const;  // pixel origin top-left
  Vec2 designToFramePixel(Vec2 design) const;

  virtual bool isOpen() const { return true; }
  virtual void swapBuffers() {}
  virtual void setFullscreen(bool) {}
  virtual bool isFullscreen() const { return false; }

 protected:
  GLView() = default;
  void updateScale();

 private:
  std::string m_title;
  Size m_frameSize{960, 640};
  Size m_designSize{960, 640};
  ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
  float m_scaleX = 1, m_scaleY = 1;
  float m_offsetX = 0, m_offsetY = 0;
};

// A GLView with no window (unit tests and the headless shell).
class HeadlessGLView : public GLView {
 public:
  explicit HeadlessGLView(Size frame = Size(960, 640)) { setFrameSize(frame); }
};

}  // namespace engine
