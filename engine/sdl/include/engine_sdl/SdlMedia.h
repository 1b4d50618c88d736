#pragma once

#include <string>

namespace engine_sdl {

// Starts SDL_image (PNG) and SDL_ttf, which the renderer needs with or
// without a window. False (and the reason) if either cannot start.
bool startMedia(std::string& why);
void stopMedia();

}  // namespace engine_sdl
