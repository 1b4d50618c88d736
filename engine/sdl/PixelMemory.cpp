#include <engine_sdl/PixelMemory.h>

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define ENGINE_SDL_PIXEL_MEMORY 1
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine_sdl::pixel_memory {

#ifdef ENGINE_SDL_PIXEL_MEMORY

namespace {

using Clock = std::chrono::steady_clock;

// A block handed to SDL starts this far into its first page, which tells our
// blocks from the others SDL frees at a glance; the list of live blocks then
// says for sure.
constexpr std::size_t kHeader = 64;
// What SDL adds to a surface's pixels when it asks for them: room to align
// them for vector instructions, and where it keeps the block's start.
constexpr std::size_t kAlignSlack = 256;

std::size_t pageSize() {
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t mappedLength(std::size_t bytes) {
  const std::size_t page = pageSize();
  return (bytes + kHeader + page - 1) / page * page;
}

thread_local bool t_decoding = false;

struct Block {
  char* base;
  std::size_t length;
  Clock::time_point since;  // freed, or made ready
};

// Blocks kept for reuse, oldest first, within a cap and for a while.
struct Shelf {
  Shelf(std::size_t cap, Clock::duration keepFor) : cap(cap), keepFor(keepFor) {}
  std::size_t cap;
  Clock::duration keepFor;
  std::vector<Block> blocks;
  std::size_t bytes = 0;
};

class Pool {
 public:
  Pool()
      : m_kept(kKeptBytes, std::chrono::milliseconds(kKeepMilliseconds)),
        m_ready(kReadyBytes, std::chrono::milliseconds(kReadyMilliseconds)) {
    std::thread([this] { giveBackLoop(); }).detach();
  }

  // A block for `bytes`, and whether it is fresh from the system (zeroed).
  char* allocate(std::size_t bytes, bool& fresh) {
    const std::size_t length = mappedLength(bytes);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // The uploads' blocks are made ready by decoding threads for the
      // frame's thread; a decoding thread would only take its own
      // upload's block for its next picture.
      std::optional<Block> found;
      if (!t_decoding) found = takeFitting(m_ready, length);
      if (!found) found = takeFitting(m_kept, length);
      if (found) {
        m_live.emplace(found->base, found->length);
        ++m_reused;
        fresh = false;
        return found->base + kHeader;
      }
    }
    char* base = map(length, false);
    if (!base) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.emplace(base, length);
    fresh = true;
    return base + kHeader;
  }

  // The bytes SDL may use of one of our blocks; 0 for anyone else's.
  std::size_t usable(const void* p) {
    const char* base = baseOf(p);
    if (!base) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto at = m_live.find(const_cast<char*>(base));
    return at == m_live.end() ? 0 : at->second - kHeader;
  }

  // Keeps one of our blocks for reuse; false for anyone else's.
  bool keepFreed(void* p) {
    char* base = const_cast<char*>(baseOf(p));
    if (!base) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto at = m_live.find(base);
    if (at == m_live.end()) return false;
    keep(m_kept, Block{base, at->second, Clock::now()});
    m_live.erase(at);
    return true;
  }

  void prepare(std::size_t bytes) {
    const std::size_t length = mappedLength(bytes + kAlignSlack);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // One picture larger than the cap is made ready alone.
      if (!m_ready.blocks.empty() && m_ready.bytes + length > m_ready.cap) return;
      // A freed block of the size is already in memory.
      if (std::optional<Block> found = takeFitting(m_kept, length)) {
        found->since = Clock::now();
        keep(m_ready, *found);
        return;
      }
    }
    char* base = map(length, true);
    if (!base) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    keep(m_ready, Block{base, length, Clock::now()});
  }

  Counts counts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_live.size(), m_kept.blocks.size(), m_ready.blocks.size(),
            m_kept.bytes,  m_ready.bytes,        m_reused,
            m_mapped};
  }

  void releaseAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Shelf* shelf : {&m_kept, &m_ready}) {
      for (const Block& b : shelf->blocks) munmap(b.base, b.length);
      shelf->blocks.clear();
      shelf->bytes = 0;
    }
  }

 private:
  static const char* baseOf(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return at % pageSize() == kHeader ? static_cast<const char*>(p) - kHeader : nullptr;
  }

  char* map(std::size_t length, bool touched) {
    void* at = mmap(nullptr, length, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | (touched ? MAP_POPULATE : 0), -1, 0);
    if (at == MAP_FAILED) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_mapped;
    return static_cast<char*>(at);
  }

  // The smallest block of the shelf that holds `length` without wasting
  // more than a quarter of it (or a page), taken off the shelf.
  static std::optional<Block> takeFitting(Shelf& shelf, std::size_t length) {
    const std::size_t most = length + std::max(length / 4, pageSize());
    auto best = shelf.blocks.end();
    for (auto b = shelf.blocks.begin(); b != shelf.blocks.end(); ++b)
      if (b->length >= length && b->length <= most &&
          (best == shelf.blocks.end() || b->length < best->length))
        best = b;
    if (best == shelf.blocks.end()) return std::nullopt;
    Block found = *best;
    shelf.blocks.erase(best);
    shelf.bytes -= found.length;
    return found;
  }

  // Keeps a block; the shelf's oldest go over its cap (a block larger than
  // the cap is kept alone).
  void keep(Shelf& shelf, Block block) {
    const bool wasIdle = m_kept.blocks.empty() && m_ready.blocks.empty();
    shelf.blocks.push_back(block);
    shelf.bytes += block.length;
    while (shelf.bytes > shelf.cap && shelf.blocks.size() > 1) {
      shelf.bytes -= shelf.blocks.front().length;
      m_givingBack.push_back(shelf.blocks.front());
      shelf.blocks.erase(shelf.blocks.begin());
    }
    // The thread giving blocks back looks at the shelves now and then; it
    // is woken only for blocks to give back, or when it had none to look at.
    if (!m_givingBack.empty() || wasIdle) m_wake.notify_one();
  }

  // Gives back, off the frames' thread, the blocks over the caps and those
  // kept unused too long.
  void giveBackLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      if (m_givingBack.empty()) {
        if (m_kept.blocks.empty() && m_ready.blocks.empty())
          m_wake.wait(lock);
        else
          m_wake.wait_for(lock, std::min(m_kept.keepFor, m_ready.keepFor) / 4);
      }
      const Clock::time_point now = Clock::now();
      for (Shelf* shelf : {&m_kept, &m_ready}) {
        auto stale =
            std::stable_partition(shelf->blocks.begin(), shelf->blocks.end(),
                                  [&](const Block& b) { return now - b.since < shelf->keepFor; });
        for (auto b = stale; b != shelf->blocks.end(); ++b) {
          shelf->bytes -= b->length;
          m_givingBack.push_back(*b);
        }
        shelf->blocks.erase(stale, shelf->blocks.end());
      }
      if (m_givingBack.empty()) continue;
      std::vector<Block> going;
      going.swap(m_givingBack);
      lock.unlock();
      for (const Block& b : going) munmap(b.base, b.length);
      lock.lock();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::unordered_map<char*, std::size_t> m_live;  // base, mapped length
  Shelf m_kept;                                   // freed by SDL
  Shelf m_ready;                                  // made ready for uploads
  std::vector<Block> m_givingBack;
  std::size_t m_reused = 0, m_mapped = 0;
};

// Made at the first use and never destroyed: SDL frees blocks up to the
// process's very end, and the thread giving blocks back runs until then.
Pool* g_pool = nullptr;
// Set once every one of SDL's four memory functions is ours: before that, a
// block of ours could be freed by the function it replaced.
std::atomic<bool> g_armed{false};
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void* pixelMalloc(std::size_t bytes) {
  if (bytes < kOwnedFrom || !g_armed.load(std::memory_order_acquire)) return g_malloc(bytes);
  bool fresh = false;
  if (char* p = g_pool->allocate(bytes, fresh)) return p;
  return g_malloc(bytes);
}

void* pixelCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return g_calloc(count, size);
  const std::size_t bytes = count * size;
  if (bytes < kOwnedFrom || !g_armed.load(std::memory_order_acquire)) return g_calloc(count, size);
  bool fresh = false;
  char* p = g_pool->allocate(bytes, fresh);
  if (!p) return g_calloc(count, size);
  if (!fresh) std::memset(p, 0, bytes);
  return p;
}

void pixelFree(void* p) {
  if (p && !g_pool->keepFreed(p)) g_free(p);
}

void* pixelRealloc(void* p, std::size_t bytes) {
  if (!p) return pixelMalloc(bytes);
  const std::size_t have = g_pool->usable(p);
  if (have == 0) return g_realloc(p, bytes);
  if (bytes <= have && bytes >= kOwnedFrom) return p;
  void* moved = pixelMalloc(std::max<std::size_t>(bytes, 1));
  if (!moved) return nullptr;
  std::memcpy(moved, p, std::min(bytes, have));
  pixelFree(p);
  return moved;
}

}  // namespace

void use() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    g_pool = new Pool;
    SDL_SetMemoryFunctions(pixelMalloc, pixelCalloc, pixelRealloc, pixelFree);
    g_armed.store(true, std::memory_order_release);
  });
}

void markDecodingThread() { t_decoding = true; }

void prepareFor(std::size_t bytes) {
  if (g_armed.load(std::memory_order_acquire) && bytes >= kOwnedFrom) g_pool->prepare(bytes);
}

Counts counts() { return g_pool ? g_pool->counts() : Counts{}; }

void releaseKept() {
  if (g_pool) g_pool->releaseAll();
}

#else  // no mmap: SDL's own memory throughout

void use() {}
void markDecodingThread() {}
void prepareFor(std::size_t) {}
Counts counts() { return {}; }
void releaseKept() {}

#endif

}  // namespace engine_sdl::pixel_memory
