#pragma once

#include <engine/GLView.h>
#include <engine/Node.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class FrameStill;
class Scheduler;
class TextureCache;
class TexturePrefetch;
class TouchDispatcher;

// The running scene, screen changes and the frame loop. One frame (mainLoop):
// deliver queued touches, advance timers, advance actions and the transition,
// reach the safe point (release pool and deferred deletes), render.
class Director {
 public:
  static Director& instance();

  void setOpenGLView(GLView* view);  // takes ownership
  GLView* getOpenGLView() const { return m_view.get(); }
  void setDisplayStats(bool on) { m_displayStats = on; }
  bool isDisplayStats() const { return m_displayStats; }
  void setAnimationInterval(double seconds) { m_interval = seconds; }
  double getAnimationInterval() const { return m_interval; }
  Size getWinSize() const;  // the design size

  // Keeps the frame as it looks now, as a still picture, for a screen change
  // made in this frame: the new screen slides in over it (the old screen's
  // layer may be emptied meanwhile). Without a slide it is dropped.
  void keepFrameAsStill();

  void runWithScene(Scene* scene);
  // Replaces the running scene; with duration > 0 the new one slides in from
  // the top edge over that time and the old one is released afterwards.
  void replaceScene(Scene* scene, float slideInFromTopSeconds = 0);
  Scene* getRunningScene() const { return m_running; }
  // The scene being shown next: the incoming one during a transition.
  Scene* getNewestScene() const;
  bool isInTransition() const { return m_incoming != nullptr; }
  // True until the last screen change is over: its slide done and the memory
  // the old screen freed given back.
  bool isSettlingScreenChange() const { return m_incoming != nullptr || m_giveBackIn > 0; }

  // While stopped, mainLoop advances nothing (no timers, actions or touches).
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }

  void mainLoop(double dt);
  void render();  // draws the current frame through currentRenderer()
  // Walks what the frame shows (the still of the screen that left, the
  // running scene, the one sliding in) into `renderer`, between its
  // beginFrame and endFrame.
  void visitScenes(Renderer& renderer);
  // Drawn on demand, mainLoop draws nothing: a frame's pixels are made only
  // when somebody asks for them (render(), a screenshot). Headless runs
  // that nobody watches save most of their time this way.
  void setDrawOnDemand(bool on) { m_drawOnDemand = on; }
  bool drawsOnDemand() const { return m_drawOnDemand; }
  // Drawn on demand, the pictures a frame shows that the renderer has never
  // drawn are drawn too (only they, where they show): every picture shown is
  // decoded (and a broken one noticed) the frame it first appears, at a
  // fraction of drawing every frame.
  void setDrawNewPictures(bool on) { m_drawNewPictures = on; }
  uint64_t frameCount() const { return m_frames; }
  double gameTime() const { return m_gameTime; }

  // Tears everything down (scenes, caches, timers); for shutdown and tests.
  void reset();

  // Called after each frame's update (before render), for shell hooks.
  std::function<void()> afterUpdate;

 private:
  Director();
  ~Director();
  void finishTransition();
  void drawNewPictures();
  std::unique_ptr<GLView> m_view;
  bool m_displayStats = false;
  double m_interval = 1.0 / 60;
  Scene* m_running = nullptr;
  Scene* m_incoming = nullptr;
  float m_transitionDuration = 0;
  double m_transitionElapsed = 0;
  std::unique_ptr<FrameStill> m_still;  // drawn under the incoming scene
  uint64_t m_stillFrame = 0;            // the frame it was kept in
  bool m_animating = true;
  bool m_drawOnDemand = false;
  bool m_drawNewPictures = false;
  uint64_t m_frames = 0;
  int m_giveBackIn = 0;  // frames after the slide until freed memory is given back
  double m_gameTime = 0;
  // What every frame steps, found once (each lives as long as the process).
  TouchDispatcher& m_touches;
  Scheduler& m_scheduler;
  ActionManager& m_actions;
  TexturePrefetch& m_prefetch;
  TextureCache& m_textures;
};

}  // namespace engine
