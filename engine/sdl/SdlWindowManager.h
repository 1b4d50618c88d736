#pragma once

#include <SDL.h>

namespace engine_sdl {

// Whether something on the desktop will make the window fullscreen when SDL
// asks. An X server with no window manager (a kiosk, a bare Xvfb) ignores the
// request, while SDL goes on believing the window has the screen's size, so
// the game would draw for a screen it does not have. True wherever the answer
// cannot be known: other platforms carry out fullscreen themselves.
bool windowManagerDoesFullscreen(SDL_Window* window);

}  // namespace engine_sdl
