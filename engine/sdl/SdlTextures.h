#pragma once

#include <SDL.h>

namespace engine {
class Texture;
}

namespace engine_sdl {

// Turns engine textures into SDL textures on first use: image files are
// decoded with SDL_image, text textures are uploaded from their pixels. The
// result is kept in the texture's backend handle; a failure is remembered
// (backendTried) so a broken file is decoded and reported once.
SDL_Texture* uploadTexture(SDL_Renderer* renderer, engine::Texture& texture);

// True for textures made in memory (text) rather than read from a file; their
// paths look like "<text:...>" (ours) or "text:..." (the engine's estimate).
bool isGenerated(const engine::Texture& texture);

// Frees what uploadTexture made.
void releaseUploaded(engine::Texture& texture);

// A magenta and black checkerboard, drawn in place of images that are missing
// or cannot be decoded so the gap is obvious on screen.
SDL_Texture* makePlaceholder(SDL_Renderer* renderer);

}  // namespace engine_sdl
