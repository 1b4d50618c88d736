#pragma once

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine_sdl {

// The functions of SDL_image and SDL_ttf the backend calls, taken from the
// libraries loaded at run time (see SdlMedia.h); in the browser build,
// where everything is linked into one, the linked functions themselves.
struct MediaFunctions {
  decltype(&::IMG_Init) IMG_Init = nullptr;
  decltype(&::IMG_Quit) IMG_Quit = nullptr;
  decltype(&::IMG_Load) IMG_Load = nullptr;
  decltype(&::IMG_SavePNG_RW) IMG_SavePNG_RW = nullptr;
  decltype(&::TTF_Init) TTF_Init = nullptr;
  decltype(&::TTF_Quit) TTF_Quit = nullptr;
  decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
  decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended) TTF_RenderUTF8_Blended = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped = nullptr;
};

// The functions, the libraries started: after startMedia, or on the first
// call after startMediaWhenUsed (on any thread). Where the libraries could
// not be loaded then, each function fails as SDL's do (a null picture or
// font, -1), SDL's error naming why, so every caller's warning says it.
const MediaFunctions& media();

}  // namespace engine_sdl
