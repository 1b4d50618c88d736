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
#include <utility>
#include <vector>

namespace engine_sdl::pixel_memory {

Reservation::Reservation(Reservation&& other) noexcept
    : m_base(std::exchange(other.m_base, nullptr)),
      m_length(std::exchange(other.m_length, 0)),
      m_clear(other.m_clear) {}

Reservation& Reservation::operator=(Reservation&& other) noexcept {
  if (this != &other) {
    giveBack();
    m_base = std::exchange(other.m_base, nullptr);
    m_length = std::exchange(other.m_length, 0);
    m_clear = other.m_clear;
  }
  return *this;
}

Reservation::~Reservation() { giveBack(); }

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
constexpr auto kKeepFor = std::chrono::milliseconds(kKeepMilliseconds);

std::size_t pageSize() {
  static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t mappedLength(std::size_t bytes) {
  const std::size_t page = pageSize();
  return (bytes + kHeader + page - 1) / page * page;
}

// Whether a block of `length` may serve a request needing `needed`: it holds
// it, wasting no more than a quarter of it (or a page).
bool fits(std::size_t length, std::size_t needed) {
  return length >= needed && length <= needed + std::max(needed / 4, pageSize());
}

// The reservation the calling thread's next block is taken from (UseReserved).
thread_local Reservation* t_reserved = nullptr;

struct Block {
  char* base;
  std::size_t length;
  Clock::time_point freed;
};

class Pool {
 public:
  Pool() {
    std::thread([this] { giveBackLoop(); }).detach();
  }

  // A block for `bytes`, and whether it is clear.
  char* allocate(std::size_t bytes, bool& clear) {
    const std::size_t length = mappedLength(bytes);
    std::unique_lock<std::mutex> lock(m_mutex);
    std::optional<Block> found = takeFitting(length);
    if (found) {
      m_live.emplace(found->base, found->length);
      ++m_reused;
      clear = false;
      return found->base + kHeader;
    }
    lock.unlock();
    char* base = map(length, false);
    if (!base) return nullptr;
    lock.lock();
    m_live.emplace(base, length);
    clear = true;
    return base + kHeader;
  }

  // Hands a reserved block to SDL.
  char* takeReserved(char* base, std::size_t length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.emplace(base, length);
    --m_reservedCount;
    m_reservedBytes -= length;
    ++m_reused;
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
    keep(Block{base, at->second, Clock::now()});
    m_live.erase(at);
    return true;
  }

  // A block for an upload of `bytes`, made or taken from those kept; false
  // once the reserved ones reach their cap.
  bool reserve(std::size_t bytes, char*& base, std::size_t& length, bool& clear) {
    length = mappedLength(bytes + kAlignSlack);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_reservedCount > 0 && m_reservedBytes + length > kReservedBytes) return false;
      ++m_reservedCount;
      m_reservedBytes += length;
      if (std::optional<Block> found = takeFitting(length)) {
        base = found->base;
        length = found->length;
        m_reservedBytes += length - mappedLength(bytes + kAlignSlack);
        clear = false;
        return true;
      }
    }
    base = map(length, true);
    clear = true;
    if (base) return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_reservedCount;
    m_reservedBytes -= length;
    return false;
  }

  // A reservation its upload never took: kept for reuse.
  void unreserve(char* base, std::size_t length) {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_reservedCount;
    m_reservedBytes -= length;
    keep(Block{base, length, Clock::now()});
  }

  Counts counts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_live.size(),   m_kept.size(), m_reservedCount, m_keptBytes,
            m_reservedBytes, m_reused,      m_mapped};
  }

  void releaseKept() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Block& b : m_kept) munmap(b.base, b.length);
    m_kept.clear();
    m_keptBytes = 0;
  }

 private:
  static const char* baseOf(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return at % pageSize() == kHeader ? static_cast<const char*>(p) - kHeader : nullptr;
  }

  char* map(std::size_t length, bool touched) {
    void* at = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    // Touched page by page rather than mapped populated: populating holds
    // the process's memory map for the whole block, and the frame's thread
    // would wait for it to map or fault in anything meanwhile.
    if (touched)
      for (std::size_t page = 0; page < length; page += pageSize())
        static_cast<volatile char*>(at)[page] = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_mapped;
    return static_cast<char*>(at);
  }

  // Gives a block's pages back a piece at a time, then unmaps what is left
  // (which is quick): the pages go while the memory map is only read, so
  // the frame's thread can go on faulting in its own; unmapping holds the
  // map for writing, as long as freeing every page would take.
  static void unmap(const Block& b) {
    constexpr std::size_t kPiece = 256 * 1024;
    for (std::size_t at = 0; at < b.length; at += kPiece)
      madvise(b.base + at, std::min(kPiece, b.length - at), MADV_DONTNEED);
    munmap(b.base, b.length);
  }

  // The smallest kept block that fits `length`, taken out of those kept.
  std::optional<Block> takeFitting(std::size_t length) {
    auto best = m_kept.end();
    for (auto b = m_kept.begin(); b != m_kept.end(); ++b)
      if (fits(b->length, length) && (best == m_kept.end() || b->length < best->length)) best = b;
    if (best == m_kept.end()) return std::nullopt;
    Block found = *best;
    m_kept.erase(best);
    m_keptBytes -= found.length;
    return found;
  }

  // Keeps a block; the oldest kept go over the cap (a block larger than the
  // cap is kept alone).
  void keep(Block block) {
    const bool wasIdle = m_kept.empty();
    m_kept.push_back(block);
    m_keptBytes += block.length;
    while (m_keptBytes > kKeptBytes && m_kept.size() > 1) {
      m_keptBytes -= m_kept.front().length;
      m_givingBack.push_back(m_kept.front());
      m_kept.erase(m_kept.begin());
    }
    // The thread giving blocks back looks at those kept now and then; it is
    // woken only for blocks to give back, or when it had none to look at.
    if (!m_givingBack.empty() || wasIdle) m_wake.notify_one();
  }

  // Gives back, off the frames' thread, the blocks over the cap and those
  // kept unused too long.
  void giveBackLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      if (m_givingBack.empty()) {
        if (m_kept.empty())
          m_wake.wait(lock);
        else
          m_wake.wait_for(lock, kKeepFor / 4);
      }
      const Clock::time_point now = Clock::now();
      auto stale = std::stable_partition(m_kept.begin(), m_kept.end(),
                                         [&](const Block& b) { return now - b.freed < kKeepFor; });
      for (auto b = stale; b != m_kept.end(); ++b) {
        m_keptBytes -= b->length;
        m_givingBack.push_back(*b);
      }
      m_kept.erase(stale, m_kept.end());
      if (m_givingBack.empty()) continue;
      std::vector<Block> going;
      going.swap(m_givingBack);
      lock.unlock();
      for (const Block& b : going) unmap(b);
      lock.lock();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::unordered_map<char*, std::size_t> m_live;  // base, mapped length
  std::vector<Block> m_kept;                      // freed, oldest first
  std::vector<Block> m_givingBack;
  std::size_t m_keptBytes = 0;
  std::size_t m_reservedCount = 0, m_reservedBytes = 0;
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

// A block of ours for `bytes` (the thread's reservation when it fits), and
// whether it is clear; null when none can be mapped.
char* ownBlock(std::size_t bytes, bool& clear) {
  if (char* reserved = takeReservedBlock(mappedLength(bytes), clear)) return reserved;
  return g_pool->allocate(bytes, clear);
}

void* pixelMalloc(std::size_t bytes) {
  if (bytes < kOwnedFrom || !g_armed.load(std::memory_order_acquire)) return g_malloc(bytes);
  bool clear = false;
  if (char* p = ownBlock(bytes, clear)) return p;
  return g_malloc(bytes);
}

void* pixelCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return g_calloc(count, size);
  const std::size_t bytes = count * size;
  if (bytes < kOwnedFrom || !g_armed.load(std::memory_order_acquire)) return g_calloc(count, size);
  bool clear = false;
  char* p = ownBlock(bytes, clear);
  if (!p) return g_calloc(count, size);
  if (!clear) std::memset(p, 0, bytes);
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

char* takeReservedBlock(std::size_t length, bool& clear) {
  Reservation* r = t_reserved;
  if (!r || !r->m_base || !fits(r->m_length, length)) return nullptr;
  clear = r->m_clear;
  char* base = std::exchange(r->m_base, nullptr);
  return g_pool->takeReserved(base, std::exchange(r->m_length, 0));
}

void use() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    g_pool = new Pool;
    SDL_SetMemoryFunctions(pixelMalloc, pixelCalloc, pixelRealloc, pixelFree);
    g_armed.store(true, std::memory_order_release);
  });
}

Reservation Reservation::forSurface(std::size_t bytes) {
  Reservation r;
  if (g_armed.load(std::memory_order_acquire) && bytes >= kOwnedFrom &&
      !g_pool->reserve(bytes, r.m_base, r.m_length, r.m_clear)) {
    r.m_base = nullptr;
    r.m_length = 0;
  }
  return r;
}

void Reservation::giveBack() {
  if (m_base) g_pool->unreserve(std::exchange(m_base, nullptr), std::exchange(m_length, 0));
}

UseReserved::UseReserved(Reservation& reservation) : m_previous(t_reserved) {
  t_reserved = &reservation;
}

UseReserved::~UseReserved() { t_reserved = m_previous; }

Counts counts() { return g_pool ? g_pool->counts() : Counts{}; }

void releaseKept() {
  if (g_pool) g_pool->releaseKept();
}

#else  // no mmap: SDL's own memory throughout

void use() {}
char* takeReservedBlock(std::size_t, bool&) { return nullptr; }
Reservation Reservation::forSurface(std::size_t) { return {}; }
void Reservation::giveBack() {}
UseReserved::UseReserved(Reservation&) : m_previous(nullptr) {}
UseReserved::~UseReserved() = default;
Counts counts() { return {}; }
void releaseKept() {}

#endif

}  // namespace engine_sdl::pixel_memory
