#pragma once

#include <engine/Application.h>

#include <memory>

// The game's application object: configures the view, starts the first
// screen, preloads the effects, and pauses and resumes with the app.
class GameApp : public engine::Application {
 public:
  GameApp() = default;
  ~GameApp() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The one instance per process, made by the library's entry hook.
  static std::unique_ptr<GameApp> s_pInstance;
};
