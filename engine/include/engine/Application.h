#pragma once

namespace engine {

// The game's application object: the shell calls these hooks. One instance
// per process; constructing one registers it.
class Application {
 public:
  Application();
  virtual ~Application();
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  static Application* getInstance();

 private:
  static Application* s_instance;
};

}  // namespace engine
