#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The keys a player presses on the desktop, by the names scripts use for
// them (`key NAME`): escape, r, m, p, space, f11.
const std::vector<std::string>& keyNames();

// The name as the game knows it ("Escape" is "escape"), or "" for a key the
// game has no use for.
std::string canonicalKey(std::string_view name);

// What pressing a key does. Pausing and fullscreen belong to the shell; the
// rest is the game's (its rookwarden_key hook). While a screen change slides
// in nothing acts, so a key can never land on a half-built screen.
class KeyActions {
 public:
  struct Hooks {
    std::function<bool()> inTransition;
    // Sends the game to the background (true) or brings it back (false).
    std::function<void(bool paused)> setPaused;
    // False when there is no window to switch.
    std::function<bool()> toggleFullscreen;
    // The game library's key hook; false when it did nothing.
    std::function<bool(const std::string& name)> gameKey;
  };

  explicit KeyActions(Hooks hooks) : m_hooks(std::move(hooks)) {}

  // True when the key did something (and so belongs in a recording).
  bool press(std::string_view name);
  // Paused by its key (not by the window going away).
  bool paused() const { return m_paused; }

 private:
  Hooks m_hooks;
  bool m_paused = false;
};

}  // namespace shell
