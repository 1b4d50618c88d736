#include <engine_sdl/SdlMedia.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine_sdl {

bool startMedia(std::string& why) {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    why = IMG_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    why = TTF_GetError();
    IMG_Quit();
    return false;
  }
  return true;
}

void stopMedia() {
  TTF_Quit();
  IMG_Quit();
}

}  // namespace engine_sdl
