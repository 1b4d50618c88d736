#include "SdlTextures.h"

#include <engine/Log.h>
#include <engine/Texture.h>

#include "SdlMediaFunctions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace engine_sdl {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

SDL_Texture* fromPixels(SDL_Renderer* renderer, const engine::Texture& texture) {
  int w = texture.pixelsWide(), h = texture.pixelsHigh();
  const engine::Texture::Pixels* pixels = texture.pixels();
  if (w <= 0 || h <= 0 || !pixels || pixels->size() < std::size_t(w) * std::size_t(h) * 4)
    return nullptr;
  // Streaming in the software renderer, whose pixels can then be read in
  // place (see SdlBlit.h).
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                        software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels->data(), w * 4);
  return t;
}

// Alpha of every pixel of a 32-bit surface whose fourth byte is alpha
// (RGBA32, and ARGB8888 on little-endian machines): 255 all opaque, 0 all
// clear, -1 mixed.
int uniformAlpha(const SDL_Surface* s) {
  const Uint8* row = static_cast<const Uint8*>(s->pixels);
  int seen = -2;
  for (int y = 0; y < s->h; ++y, row += s->pitch)
    for (int x = 0; x < s->w; ++x) {
      const int a = row[x * 4 + 3];
      if (seen == -2) seen = a;
      if (a != seen || (a != 0 && a != 255)) return -1;
    }
  return seen == -2 ? -1 : seen;
}

// No picture of the game comes near this; a larger one is refused unread.
constexpr std::uint32_t kMaxImageSide = 4096;

// Width and height from a PNG's header, if the file is a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const std::string& path) {
  unsigned char header[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header) ||
      std::memcmp(header + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto bigEndian = [&](int at) {
    return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
           std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]);
  };
  return std::make_pair(bigEndian(16), bigEndian(20));
}

// A 24-bit picture (the backgrounds) widened to 32 bits with opaque alpha,
// the colour bytes at the offsets the target layout keeps them: SDL's general
// converter takes 2 ms more than this loop for a 960 x 640 background.
SDL_Surface* widenRgb24(const SDL_Surface* from, Uint32 format, int r, int g, int b) {
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, format);
  if (!to) return nullptr;
  for (int y = 0; y < from->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(from->pixels) + y * from->pitch;
    Uint8* out = static_cast<Uint8*>(to->pixels) + y * to->pitch;
    for (int x = 0; x < from->w; ++x, in += 3, out += 4) {
      out[r] = in[0];
      out[g] = in[1];
      out[b] = in[2];
      out[3] = 255;
    }
  }
  return to;
}

// The picture scaled by `scale` with linear filtering; null if that fails.
SDL_Surface* stretched(SDL_Surface* from, float scale) {
  const int w = std::max(1, int(std::lround(float(from->w) * scale)));
  const int h = std::max(1, int(std::lround(float(from->h) * scale)));
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format);
  if (to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) return to;
  if (to) SDL_FreeSurface(to);
  return nullptr;
}

// Safe on any thread: SDL_image and SDL's surface calls touch no shared state
// for distinct files.
Decoded decodeFile(const std::string& path, Uint32 format, float scale) {
  Decoded d;
  // Checked before decoding: a 69-byte file can claim 20000 x 20000 pixels.
  if (const auto size = pngSize(path);
      size && (size->first > kMaxImageSide || size->second > kMaxImageSide)) {
    d.error = "cannot decode image " + path + ": " + std::to_string(size->first) + "x" +
              std::to_string(size->second) + " is larger than 4096x4096";
    return d;
  }
  SDL_Surface* loaded = media().IMG_Load(path.c_str());
  if (loaded &&
      (std::uint32_t(loaded->w) > kMaxImageSide || std::uint32_t(loaded->h) > kMaxImageSide)) {
    SDL_FreeSurface(loaded);
    d.error = "cannot decode image " + path + ": larger than 4096x4096";
    return d;
  }
  if (!loaded) {
    d.error = "cannot decode image " + path + ": " + IMG_GetError();
    return d;
  }
  // Every picture becomes 32-bit with alpha in the layout of the pixels it is
  // drawn onto, so the software renderer blits it without converting. It
  // keeps pictures without an alpha channel run-length encoded and
  // re-encodes them on every draw (7 ms a frame for a 960 x 640 background);
  // with alpha and a matching layout it takes SDL's fast blits.
  const Uint32 loadedFormat = loaded->format->format;
  const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  if (loadedFormat == format) {
    d.surface = loaded;
  } else if (loadedFormat == SDL_PIXELFORMAT_RGB24 && format == SDL_PIXELFORMAT_RGBA32) {
    d.surface = widenRgb24(loaded, format, 0, 1, 2);
    d.alpha = 255;
    SDL_FreeSurface(loaded);
  } else if (loadedFormat == SDL_PIXELFORMAT_RGB24 && format == SDL_PIXELFORMAT_ARGB8888 &&
             littleEndian) {
    d.surface = widenRgb24(loaded, format, 2, 1, 0);  // B, G, R, A in memory
    d.alpha = 255;
    SDL_FreeSurface(loaded);
  } else {
    d.surface = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
  }
  if (!d.surface) {
    d.error = "cannot convert image " + path + ": " + SDL_GetError();
    return d;
  }
  // Opaque pictures may be copied without blending, and clear ones (tap
  // areas) need not be drawn at all.
  const bool alphaLast =
      format == SDL_PIXELFORMAT_RGBA32 || (format == SDL_PIXELFORMAT_ARGB8888 && littleEndian);
  if (d.alpha < 0 && alphaLast && !SDL_MUSTLOCK(d.surface)) d.alpha = uniformAlpha(d.surface);
  // Scaling keeps an opaque picture opaque and a clear one clear.
  if (scale != 1)
    if (SDL_Surface* scaled = stretched(d.surface, scale)) {
      SDL_FreeSurface(d.surface);
      d.surface = scaled;
      d.scale = scale;
    }
  return d;
}

void fromDecoded(SDL_Renderer* renderer, const engine::Texture& texture, Decoded d,
                 SdlTextureData& data) {
  const std::string& path = texture.path();
  if (!d.surface) {
    // Named once a run (each game of a run of trials is a run of its own),
    // although every screen that shows it makes (and fails to decode) a
    // texture of its own. On the main thread, as the cache wants.
    if (engine::TextureCache::instance().firstReportOfBroken(path))
      engine::Log::warn("sdl", d.error);
    return;
  }
  if (texture.pixelsWide() > 0 && texture.pixelsHigh() > 0) {
    data.scaleX = float(d.surface->w) / float(texture.pixelsWide());
    data.scaleY = float(d.surface->h) / float(texture.pixelsHigh());
  }
  data.texture = nullptr;
  // SDL's software renderer keeps a streaming texture's pixels where they
  // can be read without a copy (see SdlBlit.h); a GPU's are made as usual.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    {
      // Its pixels go into the block reserved with the decode.
      pixel_memory::UseReserved reserved(d.upload);
      data.texture = SDL_CreateTexture(renderer, d.surface->format->format,
                                       SDL_TEXTUREACCESS_STREAMING, d.surface->w, d.surface->h);
    }
    if (data.texture &&
        SDL_UpdateTexture(data.texture, nullptr, d.surface->pixels, d.surface->pitch) != 0) {
      SDL_DestroyTexture(data.texture);
      data.texture = nullptr;
    }
  }
  if (!data.texture) data.texture = SDL_CreateTextureFromSurface(renderer, d.surface);
  SDL_FreeSurface(d.surface);
  if (!data.texture) {
    engine::Log::warn("sdl", "cannot upload image " + path + ": " + SDL_GetError());
    return;
  }
  data.opaque = d.alpha == 255;
  data.invisible = d.alpha == 0;
}

}  // namespace

SdlTextureData::~SdlTextureData() {
  if (budget) budget->forget(*this);
  if (texture) SDL_DestroyTexture(texture);
}

void SdlTextureData::dropUpload() {
  if (budget) budget->forget(*this);
  // A picture pre-scaled for a large window is kept at the size it is drawn
  // from now on, which is a plain copy and takes less memory. One kept at
  // its file's size is made again the same (its pixels never change).
  if (texture && scaleX > 1.01f && drawnScale > 0 && drawnScale < scaleX * 0.99f)
    remakeScale = drawnScale;
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  tried = opaque = invisible = false;
  upload = 0;
  scaleX = scaleY = 1;
  job.reset();
  std::vector<Uint32>().swap(turnPixels);
}

SdlTextureData& dataFor(const engine::Renderer& maker, engine::Texture& texture) {
  if (auto* data = texture.backendData<SdlTextureData>(maker)) return *data;
  auto made = std::make_unique<SdlTextureData>(&maker);
  SdlTextureData& data = *made;
  texture.setBackendData(std::move(made));
  return data;
}

// ---- decoding ahead ----

// One picture being decoded ahead. The texture's data holds it and so does a
// worker while it decodes, so it lives as long as either needs it; a decode
// nobody wants any more is dropped. The decoder's lock guards `state` and
// `result`.
struct DecodeJob {
  // Dropped: queued for a screen that went away before a worker started it.
  enum class State { Queued, Dropped, Decoding, Done, Taken };
  std::string path;
  float scale = 1;
  State state = State::Queued;
  bool hurried = false;  // also in the decoder's hurried list
  Decoded result;
  // The decoder's count of bytes decoded (or being decoded) and not taken
  // yet, which may outlive the decoder; `held` is this job's share of it.
  std::shared_ptr<std::atomic<std::size_t>> waiting;
  std::size_t expected = 0;  // the decoded picture's size, from its file's header
  std::size_t held = 0;
  void release() {
    if (held) *waiting -= held;
    held = 0;
  }
  ~DecodeJob() {
    release();
    if (result.surface) SDL_FreeSurface(result.surface);
  }
};

namespace {

// What pictures decoded ahead and not drawn yet may hold between them (a
// background pre-scaled for 1920x1080 is 6.7 MB). An animation starting
// asks for all its frames at once (48 of 1.75 MB each at 1920x1080): the
// workers keep a few ahead of it instead of all.
constexpr std::size_t kDecodedAheadBytes = 8u << 20;

}  // namespace

TextureDecoder::TextureDecoder(Uint32 format, bool readyUploads)
    : m_waiting(std::make_shared<std::atomic<std::size_t>>(0)),
      m_format(format),
      m_readyUploads(readyUploads) {
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  // A browser build without shared memory has no threads: every picture is
  // then decoded when first drawn.
  const unsigned workers = kHaveThreads ? std::min(4u, cores - 1) : 0;
  // SDL keeps per-thread error text for threads it did not start, and frees
  // it only when told: a failed decode would otherwise leak it.
  for (unsigned i = 0; i < workers; ++i)
    m_workers.emplace_back([this] {
      work();
      SDL_TLSCleanup();
    });
}

TextureDecoder::~TextureDecoder() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    // Jobs never started are left Queued: whoever needs one decodes it then.
    m_batches.clear();
    m_hurried.clear();
  }
  m_wake.notify_all();
  for (std::thread& t : m_workers) t.join();
}

void TextureDecoder::request(engine::Texture& texture, SdlTextureData& data, float scale) {
  if (data.job || data.texture || data.tried) return;
  if (data.remakeScale > 0) scale = data.remakeScale;
  if (m_workers.empty()) return;  // nobody to decode ahead
  auto job = std::make_shared<DecodeJob>();
  job->path = texture.path();
  job->scale = scale;
  job->waiting = m_waiting;
  job->expected = std::size_t(std::lround(float(texture.pixelsWide()) * scale) + 1) *
                  std::size_t(std::lround(float(texture.pixelsHigh()) * scale) + 1) * 4;
  data.job = job;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    m_batches[m_batch].push_back(job);
  }
  m_wake.notify_one();
}

void TextureDecoder::hurry(const SdlTextureData& data) {
  if (!data.job) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || data.job->state != DecodeJob::State::Queued || data.job->hurried) return;
    data.job->hurried = true;
    m_hurried.push_back(data.job);
  }
  m_wake.notify_one();
}

void TextureDecoder::dropQueued() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Those hurried belong to no screen: they stay.
  for (auto& [frame, jobs] : m_batches)
    for (const std::weak_ptr<DecodeJob>& queued : jobs)
      if (std::shared_ptr<DecodeJob> job = queued.lock();
          job && job->state == DecodeJob::State::Queued && !job->hurried)
        job->state = DecodeJob::State::Dropped;
  m_batches.clear();
}

void TextureDecoder::nextFrame() {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_batch;
}

void TextureDecoder::work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_batches.empty() || !m_hurried.empty(); });
    if (m_stopping) return;
    // Hurried pictures first, then the newest frame's (a screen just built
    // comes before what its predecessor left undecoded), each frame's in
    // order made. A job hurried stays in its frame's list too, and is
    // skipped there once started.
    std::deque<std::weak_ptr<DecodeJob>>* from = &m_hurried;
    auto newest = m_batches.end();
    if (m_hurried.empty()) {
      newest = std::prev(m_batches.end());
      from = &newest->second;
    }
    auto taken = [&] {
      from->pop_front();
      if (newest != m_batches.end() && newest->second.empty()) m_batches.erase(newest);
    };
    std::shared_ptr<DecodeJob> job = from->front().lock();
    if (!job || job->state != DecodeJob::State::Queued) {  // freed, or taken over
      taken();
      continue;
    }
    // Enough decoded (or being decoded) and waiting to be drawn: the frames
    // take their pictures (or drop them) meanwhile. A picture larger than
    // the whole allowance still goes alone.
    if (*m_waiting > 0 && *m_waiting + job->expected > kDecodedAheadBytes) {
      // Woken when a frame takes a picture; one dropped unseen (a screen
      // gone) is noticed within the timeout.
      m_wake.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    taken();
    job->state = DecodeJob::State::Decoding;
    job->held = job->expected;
    *job->waiting += job->held;
    lock.unlock();
    Decoded d = decodeFile(job->path, m_format, job->scale);
    if (m_readyUploads && d.surface)
      d.upload = pixel_memory::Reservation::forSurface(std::size_t(d.surface->pitch) *
                                                       std::size_t(d.surface->h));
    lock.lock();
    job->result = std::move(d);
    job->release();
    const SDL_Surface* decoded = job->result.surface;
    job->held = decoded ? std::size_t(decoded->pitch) * std::size_t(decoded->h) : 0;
    *job->waiting += job->held;
    job->state = DecodeJob::State::Done;
    m_done.notify_all();
  }
}

bool TextureDecoder::decoding(const SdlTextureData* data) {
  if (!data || !data->job || data->texture || data->tried) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  return data->job->state == DecodeJob::State::Decoding;
}

TextureDecoder::Ahead TextureDecoder::ahead(const SdlTextureData& data, float scale) {
  if (!data.job) return Ahead::Lost;
  std::lock_guard<std::mutex> lock(m_mutex);
  switch (data.job->state) {
    case DecodeJob::State::Queued:
    case DecodeJob::State::Decoding:
      return Ahead::Running;
    case DecodeJob::State::Done:
      return data.job->result.surface && data.job->scale == scale ? Ahead::Ready : Ahead::Lost;
    case DecodeJob::State::Dropped:
      return Ahead::Dropped;
    case DecodeJob::State::Taken:
      break;
  }
  return Ahead::Lost;
}

bool TextureDecoder::take(SdlTextureData& data, Decoded& out) {
  std::shared_ptr<DecodeJob> job = std::move(data.job);
  data.job.reset();
  if (!job) return false;
  std::unique_lock<std::mutex> lock(m_mutex);
  // Not started yet: decoding it here at once beats waiting behind others.
  if (job->state == DecodeJob::State::Queued || job->state == DecodeJob::State::Dropped) {
    job->state = DecodeJob::State::Taken;
    return false;
  }
  m_done.wait(lock, [&] { return job->state == DecodeJob::State::Done; });
  out = std::move(job->result);
  job->result.surface = nullptr;  // handed over
  job->release();
  m_wake.notify_one();  // room for another picture ahead
  job->state = DecodeJob::State::Taken;
  return true;
}

bool isGenerated(const engine::Texture& texture) {
  const std::string& path = texture.path();
  return path.rfind("<", 0) == 0 || path.rfind("text:", 0) == 0;
}

SdlTextureData* uploadTexture(SDL_Renderer* renderer, const engine::Renderer& maker,
                              engine::Texture& texture, Uint32 format, float scale,
                              TextureDecoder* decoder) {
  SdlTextureData& data = dataFor(maker, texture);
  if (data.texture || data.tried) return &data;
  data.tried = true;
  static std::uint64_t lastUpload = 0;  // the main thread's alone
  data.upload = ++lastUpload;
  if (data.remakeScale > 0) scale = data.remakeScale;
  if (texture.pixels()) {
    data.texture = fromPixels(renderer, texture);
  } else if (!texture.missing() && !isGenerated(texture)) {  // missing files are already named
    Decoded d;
    // Decoded ahead for another scale (the window was resized since): again.
    if (decoder && decoder->take(data, d) && d.scale != scale && d.surface) {
      SDL_FreeSurface(d.surface);
      d.surface = nullptr;
    }
    if (!d.surface && d.error.empty()) d = decodeFile(texture.path(), format, scale);
    fromDecoded(renderer, texture, std::move(d), data);
  }
  if (data.texture) {
    SDL_SetTextureBlendMode(data.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(data.texture, SDL_ScaleModeLinear);
  }
  return &data;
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
