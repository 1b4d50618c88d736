#include "KeyActions.h"

#include <algorithm>
#include <cctype>

namespace shell {

const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = {"escape", "r", "m", "p", "space", "f11"};
  return names;
}

std::string canonicalKey(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const auto& names = keyNames();
  return std::find(names.begin(), names.end(), lower) != names.end() ? lower : std::string();
}

bool KeyActions::press(std::string_view name) {
  const std::string key = canonicalKey(name);
  if (key.empty()) return false;
  if (m_hooks.inTransition && m_hooks.inTransition()) return false;
  if (key == "f11") return m_hooks.toggleFullscreen && m_hooks.toggleFullscreen();
  if (key == "p" || key == "space") {
    m_paused = !m_paused;
    if (m_hooks.setPaused) m_hooks.setPaused(m_paused);
    return true;
  }
  // A paused game is frozen under its overlay: its screen must not change
  // behind it. Muting still works, it is what a pause is often for.
  if (m_paused && key != "m") return false;
  return m_hooks.gameKey && m_hooks.gameKey(key);
}

}  // namespace shell
