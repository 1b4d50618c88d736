#pragma once

#include <engine/GLView.h>
#include <engine/Node.h>

#include <cstdint>
#include <functional>

namespace engine {

// The running scene, screen changes and the frame loop. One frame (mainLoop):
// deliver queued touches, advance timers, advance actions and the transition,
// reach the safe point (release pool and deferred deletes), render.
class Director {
 public:
  static Director& instance();

  void setOpenGLView(GLView* view);  // takes ownership
  GLView* getOpenGLView() const { return m_view; }
  void setDisplayStats(bool on) { m_displayStats = on; }
  bool isDisplayStats() const { return m_displayStats; }
  void setAnimationInterval(double seconds) { m_interval = seconds; }
  double getAnimationInterval() const { return m_interval; }
  Size getWinSize() const;  // the design size

  void runWithScene(Scene* scene);
  // Replaces the running scene; with duration > 0 the new one slides in from
  // the top edge over that time and the old one is released afterwards.
  void replaceScene(Scene* scene, float slideInFromTopSeconds = 0);
  Scene* getRunningScene() const { return m_running; }
  // The scene being shown next: the incoming one during a transition.
  Scene* getNewestScene() const;
  bool isInTransition() const { return m_incoming != nullptr; }

  // While stopped, mainLoop advances nothing (no timers, actions or touches).
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }

  void mainLoop(double dt);
  void render();  // draws the current frame through currentRenderer()
  uint64_t frameCount() const { return m_frames; }
  double gameTime() const { return m_gameTime; }

  // Tears everything down (scenes, caches, timers); for shutdown and tests.
  void reset();

  // Called after each frame's update (before render), for shell hooks.
  std::function<void()> afterUpdate;

 private:
  Director() = default;
  void finishTransition();
  GLView* m_view = nullptr;
  bool m_displayStats = false;
  double m_interval = 1.0 / 60;
  Scene* m_running = nullptr;
  Scene* m_incoming = nullptr;
  float m_transitionDuration = 0;
  double m_transitionElapsed = 0;
  bool m_animating = true;
  uint64_t m_frames = 0;
  double m_gameTime = 0;
};

}  // namespace engine
