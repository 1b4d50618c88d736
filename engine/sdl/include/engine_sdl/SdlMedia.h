#pragma once

#include <string>

namespace engine_sdl {

// SDL_image and SDL_ttf bring about twenty libraries of their own (the
// PNG, JPEG, TIFF and WebP decoders, FreeType, HarfBuzz, GLib), 5-7 ms of
// every launch when loaded with the program. On the desktop they are loaded
// at run time instead: ahead, on a thread, while a window opens; or when
// first used, so a headless run that draws nothing never loads them.

// Starts loading the two libraries on a thread of their own and returns at
// once; startMedia takes them from there. Asking twice is harmless.
void loadMediaAhead();

// Starts SDL_image (PNG) and SDL_ttf, which the renderer needs with or
// without a window, once they are loaded (waiting for loadMediaAhead, or
// loading them now). False (and the reason) if either cannot start.
bool startMedia(std::string& why);

// The same, left until a picture, a text or a screenshot first needs them.
void startMediaWhenUsed();

// Stops what either start started; the next start starts them again.
void stopMedia();

}  // namespace engine_sdl
