#pragma once

#include <SDL.h>

#include <string>

namespace engine_sdl {

// Which SDL renderer draws into the window.
enum class RendererChoice {
  Auto,      // the GPU's, unless that is a software rasteriser or there is none
  Gpu,       // SDL's accelerated renderer, whatever rasterises it
  Software,  // SDL's software renderer straight into the window's pixels
};

// Parses "auto", "gpu" or "software"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& choice);

// True for an OpenGL renderer string naming a CPU rasteriser (Mesa's
// llvmpipe, softpipe or swrast).
bool namesSoftwareRasteriser(const std::string& glRenderer);

// Makes the window's renderer as chosen, and says in `chosen` what was taken
// and why. Null (and SDL's reason in `why`) if none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, std::string& chosen,
                                   std::string& why);

}  // namespace engine_sdl
