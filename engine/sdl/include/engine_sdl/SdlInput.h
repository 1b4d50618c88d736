#pragma once

#include <engine/GLView.h>
#include <engine/Touch.h>

#include <SDL.h>

#include <map>
#include <vector>

namespace engine_sdl {

// What a desktop event means to the game.
struct PlatformEvent {
  enum class Kind { Touch, EnterBackground, EnterForeground, Quit, ToggleFullscreen, Resized };
  Kind kind = Kind::Touch;
  int touchId = 0;  // the mouse is touch 0, fingers count up from kFirstFinger
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vec2 design;  // design points, origin bottom-left
};

// Translates SDL events into touches (in design points) and app lifecycle
// transitions. The mouse acts as one finger that exists while a button is
// held, so hovering never moves anything in the game.
class SdlInput {
 public:
  static constexpr int kMouseTouch = 0;
  static constexpr int kFirstFinger = 2;  // 1 is left to scripted touches

  // `pixelsPerPoint` converts window coordinates (mouse events) into frame
  // pixels; it is above 1 on high-DPI screens.
  void translate(const SDL_Event& event, const engine::GLView& view, float pixelsPerPoint,
                 std::vector<PlatformEvent>& out);

  bool inBackground() const { return m_background; }
  bool mouseHeld() const { return m_mouseHeld; }

 private:
  void lifecycle(bool toBackground, std::vector<PlatformEvent>& out);
  bool m_background = false;
  bool m_mouseHeld = false;
  Uint8 m_mouseButton = 0;
  std::map<SDL_FingerID, int> m_fingers;
  int m_nextFinger = kFirstFinger;
};

}  // namespace engine_sdl
