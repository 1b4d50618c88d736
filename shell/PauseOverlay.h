#pragma once

#include <functional>

namespace engine {
class Node;
}
namespace engine_sdl {
class SdlRenderer;
}

namespace shell {

// What the window shows while the player has paused: the director stops its
// frame loop then, so the shell draws the last frame itself, dimmed, with
// "paused" over it.
class PauseOverlay {
 public:
  PauseOverlay() = default;
  ~PauseOverlay();
  PauseOverlay(const PauseOverlay&) = delete;
  PauseOverlay& operator=(const PauseOverlay&) = delete;

  // Draws and presents one paused frame. `beforePresent` runs once the frame
  // is complete but not yet presented (a screenshot is taken there).
  void draw(engine_sdl::SdlRenderer& renderer, const std::function<void()>& beforePresent = {});

  // Frees the text; must run while the renderer that drew it is alive.
  void release();

 private:
  engine::Node* m_text = nullptr;
};

}  // namespace shell
