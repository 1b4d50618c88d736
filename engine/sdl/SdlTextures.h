#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Texture;
}

namespace engine_sdl {

// A picture file decoded into 32-bit RGBA, with what its alpha says.
struct Decoded {
  SDL_Surface* surface = nullptr;
  int alpha = -1;  // 255: every pixel opaque, 0: every pixel clear, -1: mixed
  std::string error;
};

// Decodes picture files on worker threads as soon as their textures are made
// (a screen being built, an animation being started), so the frame that first
// shows a picture only uploads it. A picture needed before a worker got to it
// is decoded on the spot instead.
class TextureDecoder {
 public:
  TextureDecoder();
  ~TextureDecoder();
  TextureDecoder(const TextureDecoder&) = delete;
  TextureDecoder& operator=(const TextureDecoder&) = delete;

  // Starts decoding the texture's file (main thread).
  void request(engine::Texture& texture);
  // Requests made from now on belong to a new frame.
  void nextFrame();
  // Forgets every request not started yet (the screen they were for is
  // gone); a picture still wanted after all is decoded when first drawn.
  void dropQueued();
  // True while a worker is decoding the texture's file.
  bool decoding(const engine::Texture& texture);
  // The decoded picture, waiting for it if a worker is on it; false if it
  // was never requested or not started, for the caller to decode itself.
  bool take(engine::Texture& texture, Decoded& out);

 private:
  struct Job;
  void work();
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::map<std::uint64_t, std::deque<std::weak_ptr<Job>>> m_batches;  // by frame
  std::uint64_t m_batch = 0;
  std::vector<std::thread> m_workers;
  bool m_stopping = false;
  std::uint64_t m_id = 0;  // tells this decoder's jobs from another's
};

// Turns engine textures into SDL textures on first use: image files are
// decoded with SDL_image, text textures are uploaded from their pixels. The
// result is kept in the texture's backend handle; a failure is remembered
// (backendTried) so a broken file is decoded and reported once.
// What a decoder made ahead is used when there is one.
SDL_Texture* uploadTexture(SDL_Renderer* renderer, engine::Texture& texture,
                           TextureDecoder* decoder = nullptr);

// True for textures made in memory (text) rather than read from a file; their
// paths look like "<text:...>" (ours) or "text:..." (the engine's estimate).
bool isGenerated(const engine::Texture& texture);

// True for a texture made from a picture with no transparent pixel at all.
bool isOpaque(SDL_Texture* texture);
// True for a texture made from a picture with nothing but clear pixels.
bool isInvisible(SDL_Texture* texture);

// Frees what uploadTexture made.
void releaseUploaded(engine::Texture& texture);

// A magenta and black checkerboard, drawn in place of images that are missing
// or cannot be decoded so the gap is obvious on screen.
SDL_Texture* makePlaceholder(SDL_Renderer* renderer);

}  // namespace engine_sdl
