/*
 * Turns a fresh SDL key press into the game's name for that key, matched by symbol rather than
 * position; Shift does not prevent a match.
 */
#include "SdlKeys.h"

namespace shell {

std::string gameKeyName(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return {};
  const SDL_Keysym& key = event.key.keysym;
  if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return {};
  switch (key.sym) {
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_r:
      return "r";
    case SDLK_m:
      return "m";
    case SDLK_p:
      return "p";
    case SDLK_SPACE:
      return "space";
    default:
      return {};
  }
}

}  // namespace shell
