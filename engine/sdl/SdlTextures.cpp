#include "SdlTextures.h"

#include <engine/Log.h>
#include <engine/Texture.h>

#include <SDL_image.h>

namespace engine_sdl {

namespace {

SDL_Texture* fromPixels(SDL_Renderer* renderer, engine::Texture& texture) {
  int w = texture.pixelsWide(), h = texture.pixelsHigh();
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, texture.backendPixels.get(), w * 4);
  return t;
}

SDL_Texture* fromFile(SDL_Renderer* renderer, engine::Texture& texture) {
  SDL_Surface* surface = IMG_Load(texture.path().c_str());
  if (!surface) {
    engine::Log::warn("sdl", "cannot decode image " + texture.path() + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!t) engine::Log::warn("sdl", "cannot upload image " + texture.path() + ": " + SDL_GetError());
  return t;
}

}  // namespace

bool isGenerated(const engine::Texture& texture) {
  const std::string& path = texture.path();
  return path.rfind("<", 0) == 0 || path.rfind("text:", 0) == 0;
}

SDL_Texture* uploadTexture(SDL_Renderer* renderer, engine::Texture& texture) {
  if (texture.backendHandle) return static_cast<SDL_Texture*>(texture.backendHandle);
  if (texture.backendTried) return nullptr;
  texture.backendTried = true;
  SDL_Texture* t = nullptr;
  if (texture.backendPixels)
    t = fromPixels(renderer, texture);
  else if (!texture.missing() && !isGenerated(texture))  // missing files are already named
    t = fromFile(renderer, texture);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  texture.backendHandle = t;
  return t;
}

void releaseUploaded(engine::Texture& texture) {
  if (texture.backendHandle) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.backendHandle));
  texture.backendHandle = nullptr;
  texture.backendTried = false;
}

SDL_Texture* makePlaceholder(SDL_Renderer* renderer) {
  constexpr int kCells = 8;
  Uint32 pixels[kCells * kCells];
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x)
      pixels[y * kCells + x] = ((x + y) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;  // ARGB
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     kCells, kCells);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, kCells * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace engine_sdl
