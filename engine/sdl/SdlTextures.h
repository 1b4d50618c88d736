#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <engine/Texture.h>
#include <engine_sdl/PixelMemory.h>

#include "UploadBudget.h"

namespace engine_sdl {

// A picture file decoded into a 32-bit layout with alpha, with what its
// alpha says.
struct Decoded {
  SDL_Surface* surface = nullptr;
  int alpha = -1;   // 255: every pixel opaque, 0: every pixel clear, -1: mixed
  float scale = 1;  // what its size was multiplied by (see uploadTexture)
  std::string error;
  // The block its upload copies it into, when decoded ahead for a software
  // renderer (see PixelMemory.h).
  pixel_memory::Reservation upload;
};

// One picture being decoded ahead (defined with the decoder).
struct DecodeJob;

// What an SdlRenderer keeps for a texture: its upload, or the decode made
// ahead for it. Destroying it frees the upload.
class SdlTextureData : public engine::TextureBackendData {
 public:
  using TextureBackendData::TextureBackendData;
  ~SdlTextureData() override;
  SDL_Texture* texture = nullptr;
  bool tried = false;  // an upload was attempted: a broken file is reported once
  // Names the attempt: a new number, never given twice in a run, whenever
  // the picture is made again (0 before the first attempt). A quad drawn
  // from the same number shows the same pixels.
  std::uint64_t upload = 0;
  bool opaque = false;     // every pixel opaque: may be copied without blending
  bool invisible = false;  // every pixel clear: nothing to draw
  // The upload's pixels per texture pixel: a software renderer keeps
  // pictures scaled to the frame's pixels per design point, so a frame is
  // plain copies instead of scaled ones.
  float scaleX = 1, scaleY = 1;
  std::shared_ptr<DecodeJob> job;  // the decode made ahead, until it is taken
  // The budget counting the upload, and where in it (see UploadBudget).
  UploadBudget* budget = nullptr;
  UploadBudget::Place place;
  // Frame pixels per texture pixel the last time it was drawn (0: never).
  float drawnScale = 0;
  // What the picture is made at once its upload was given back (0: the
  // renderer's scale): a picture drawn smaller than that (an animation's
  // frames shown at half size) comes back at the size it is drawn.
  float remakeScale = 0;
  // Gives the upload back: the picture is made again when next drawn.
  void dropUpload();
  // The upload's pixels (32-bit ARGB), read back when a large picture is
  // first drawn turned: the software renderer turns those itself.
  std::vector<Uint32> turnPixels;
};

// The renderer's data for a texture, made (in place of another renderer's)
// when there is none.
SdlTextureData& dataFor(const engine::Renderer& maker, engine::Texture& texture);

// Decodes picture files on worker threads as soon as their textures are made
// (a screen being built, an animation being started), so the frame that first
// shows a picture only uploads it. A picture needed before a worker got to it
// is decoded on the spot instead.
class TextureDecoder {
 public:
  // Pictures are decoded into `format` (an SDL_PIXELFORMAT_* value). With
  // `readyUploads` (a software renderer, whose upload is a copy into a new
  // block of the picture's size), the block each upload will take is
  // reserved in memory with the decode (see PixelMemory.h).
  explicit TextureDecoder(Uint32 format, bool readyUploads = false);
  ~TextureDecoder();
  TextureDecoder(const TextureDecoder&) = delete;
  TextureDecoder& operator=(const TextureDecoder&) = delete;

  // Starts decoding the texture's file (main thread), to be scaled by `scale`.
  void request(engine::Texture& texture, SdlTextureData& data, float scale);
  // Requests made from now on belong to a new frame.
  void nextFrame();
  // Forgets every request not started yet (the screen they were for is
  // gone); a picture still wanted after all is decoded when first drawn.
  void dropQueued();
  // Has the texture's decode, if it is still waiting for a worker, go before
  // every frame's requests: a picture made ready for the next screen would
  // otherwise wait behind each newer frame's (a level whose animations keep
  // asking for pictures), up to the frame that shows it.
  void hurry(const SdlTextureData& data);
  // Bytes decoded ahead (or being decoded) and not taken yet.
  std::size_t bytesWaiting() const { return *m_waiting; }
  // True while a worker is decoding the texture's file.
  bool decoding(const SdlTextureData* data);
  // Where the decode asked for ahead stands: Ready when a worker has decoded
  // it at `scale`, Running while it is queued or being decoded, Dropped when
  // it left the queue unstarted with the screen it was asked on, Lost when
  // there is none to wait for (never asked, failed, or made for another
  // scale).
  enum class Ahead { Ready, Running, Dropped, Lost };
  Ahead ahead(const SdlTextureData& data, float scale);
  // The decoded picture, waiting for it if a worker is on it; false if it
  // was never requested or not started, for the caller to decode itself.
  bool take(SdlTextureData& data, Decoded& out);

 private:
  void work();
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::map<std::uint64_t, std::deque<std::weak_ptr<DecodeJob>>> m_batches;  // by frame
  std::deque<std::weak_ptr<DecodeJob>> m_hurried;  // taken before any batch
  std::uint64_t m_batch = 0;
  // Bytes decoded and not taken yet, shared with the jobs (see DecodeJob).
  std::shared_ptr<std::atomic<std::size_t>> m_waiting;
  std::vector<std::thread> m_workers;
  bool m_stopping = false;
  Uint32 m_format;
  bool m_readyUploads;
};

// Turns engine textures into SDL textures on first use: image files are
// decoded with SDL_image, text textures are uploaded from their pixels. The
// result is kept in the texture's SdlTextureData (made by `maker`); a failure
// is remembered so a broken file is decoded and reported once. What a decoder
// made ahead is used when there is one.
// Pictures are decoded into `format` (as the decoder's are) and scaled by
// `scale` with linear filtering (text is uploaded as it is). Every upload
// samples linearly when drawn scaled or turned.
SdlTextureData* uploadTexture(SDL_Renderer* renderer, const engine::Renderer& maker,
                              engine::Texture& texture, Uint32 format, float scale,
                              TextureDecoder* decoder = nullptr);

// True for textures made in memory (text) rather than read from a file; their
// paths look like "<text:...>" (ours) or "text:..." (the engine's estimate).
bool isGenerated(const engine::Texture& texture);

// A magenta and black checkerboard, drawn in place of images that are missing
// or cannot be decoded so the gap is obvious on screen.
SDL_Texture* makePlaceholder(SDL_Renderer* renderer);

}  // namespace engine_sdl
