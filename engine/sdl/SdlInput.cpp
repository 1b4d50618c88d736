/*
 * Turns SDL events into PlatformEvents, appended to the caller's list as they are translated.
 * Mouse and fingers both become touches, placed in design coordinates through the view. A press
 * opens a touch, and moves and releases pass only while that touch is open, so Began comes before
 * its Moved and Ended. The held mouse button, the finger table and the background flag carry over
 * between calls.
 */
#include <engine_sdl/SdlInput.h>

namespace engine_sdl {

namespace {

// px and py are frame pixels, so callers convert from SDL's units first.
PlatformEvent touchAt(int id, engine::TouchPhase phase, const engine::GLView& view, float px,
                      float py) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Touch;
  e.touchId = id;
  e.phase = phase;
  e.design = view.framePixelToDesign(engine::Vec2(px, py));
  return e;
}

PlatformEvent simple(PlatformEvent::Kind kind) {
  PlatformEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

void SdlInput::lifecycle(bool toBackground, std::vector<PlatformEvent>& out) {
  if (toBackground == m_background) return;  // only transitions reach the game
  m_background = toBackground;
  out.push_back(simple(toBackground ? PlatformEvent::Kind::EnterBackground
                                    : PlatformEvent::Kind::EnterForeground));
}

void SdlInput::translate(const SDL_Event& event, const engine::GLView& view, float pixelsPerPoint,
                         std::vector<PlatformEvent>& out) {
  using engine::TouchPhase;
  const engine::Size frame = view.getFrameSize();
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(simple(PlatformEvent::Kind::Quit));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimized followed by Hidden gives one EnterBackground: the second finds the flag
        // already set.
        case SDL_WINDOWEVENT_HIDDEN:
          lifecycle(true, out);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          lifecycle(false, out);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize, so Resized may arrive twice.
        case SDL_WINDOWEVENT_RESIZED:
          out.push_back(simple(PlatformEvent::Kind::Resized));
          break;
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back(simple(PlatformEvent::Kind::Quit));
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
      // Repeats are skipped, or holding the key would keep flipping the mode.
      if (!event.key.repeat && (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))))
        out.push_back(simple(PlatformEvent::Kind::ToggleFullscreen));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send synthetic mouse events; the finger events cover them.
      if (event.button.which == SDL_TOUCH_MOUSEID || m_mouseHeld) break;
      m_mouseHeld = true;
      // Only this button's release ends the touch; others pressed or released meanwhile are
      // ignored.
      m_mouseButton = event.button.button;
      // Mouse positions are in window points: at 2 pixels per point, x = 100 becomes 200.
      out.push_back(touchAt(kMouseTouch, TouchPhase::Began, view, event.button.x * pixelsPerPoint,
                            event.button.y * pixelsPerPoint));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseHeld) break;
      out.push_back(touchAt(kMouseTouch, TouchPhase::Moved, view, event.motion.x * pixelsPerPoint,
                            event.motion.y * pixelsPerPoint));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || !m_mouseHeld ||
          event.button.button != m_mouseButton)
        break;
      m_mouseHeld = false;
      out.push_back(touchAt(kMouseTouch, TouchPhase::Ended, view, event.button.x * pixelsPerPoint,
                            event.button.y * pixelsPerPoint));
      break;
    case SDL_FINGERDOWN: {
      if (m_fingers.count(event.tfinger.fingerId)) break;
      // SDL's finger ids are 64-bit and arbitrary, so the game gets a small counter instead.
      int id = m_nextFinger++;
      m_fingers[event.tfinger.fingerId] = id;
      // Finger positions are fractions of the window: 0.5 across a frame 1920 wide is 960.
      out.push_back(touchAt(id, TouchPhase::Began, view, event.tfinger.x * frame.width,
                            event.tfinger.y * frame.height));
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = m_fingers.find(event.tfinger.fingerId);
      if (it == m_fingers.end()) break;
      out.push_back(touchAt(it->second, TouchPhase::Moved, view, event.tfinger.x * frame.width,
                            event.tfinger.y * frame.height));
      break;
    }
    case SDL_FINGERUP: {
      auto it = m_fingers.find(event.tfinger.fingerId);
      if (it == m_fingers.end()) break;
      out.push_back(touchAt(it->second, TouchPhase::Ended, view, event.tfinger.x * frame.width,
                            event.tfinger.y * frame.height));
      m_fingers.erase(it);
      // Numbers restart only once no finger is down. With fingers n and n+1 down, lifting the
      // first and pressing another gives n+2, so no two open touches share an id.
      if (m_fingers.empty()) m_nextFinger = kFirstFinger;
      break;
    }
    default:
      break;
  }
}

}  // namespace engine_sdl
