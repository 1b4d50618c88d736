#pragma once

#include <SDL.h>

#include <string>

namespace shell {

// The name of the game key an SDL event presses ("escape", "r", "m", "p",
// "space"), or "". Fullscreen (F11, Alt+Enter) comes through the input
// translator instead; held-down repeats and shortcuts with Ctrl, Alt or the
// system key are not game keys.
std::string gameKeyName(const SDL_Event& event);

}  // namespace shell
