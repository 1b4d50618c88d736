/*
 * Writes a line of memory and object counts to a text file at chosen frames. open() writes the
 * header, afterFrame() gathers and flushes a sample, and close() reports whether a write failed. A
 * write error does not interrupt the run: the first errno waits in m_error until close(). Without
 * an open file, afterFrame() and close() do nothing.
 */
#include "MemoryStats.h"

#include <engine/Director.h>
#include <engine/Ref.h>
#include <engine/Scheduler.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {

// In frames, at 60 to the game second: one second, then each minute.
constexpr std::uint64_t kFirstSample = 60;
constexpr std::uint64_t kEveryFrames = 3600;

long residentKb() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  // statm counts in pages: with 4096-byte pages, 2500 resident pages give 2500 * 4 = 10000 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap in use, in KiB. The browser build's allocator only has the older
// call, with int fields (its heap is far below 2 GiB).
std::size_t heapInUseKb() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks / 1024;
#else
  return std::size_t(mallinfo().uordblks) / 1024;
#endif
}

// Adds the whole subtree to both totals, the node itself included; a null scene adds nothing.
void count(const engine::Node* node, long& nodes, long& actions) {
  if (!node) return;
  ++nodes;
  actions += long(node->getNumberOfRunningActions());
  for (const engine::Node* child : node->getChildren()) count(child, nodes, actions);
}

}  // namespace

MemoryStats::~MemoryStats() {
  if (m_file) std::fclose(m_file);
}

bool MemoryStats::open(const std::string& path, std::string& why) {
  m_file = std::fopen(path.c_str(), "w");
  if (!m_file) {
    why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  m_path = path;
  std::fputs(
      "# rookwarden memory stats\n"
      "# game_s rss_kb heap_kb nodes actions timers textures animations pending"
      " bodies cues hints blocks\n",
      m_file);
  return true;
}

void MemoryStats::afterFrame(std::uint64_t frames, double gameSeconds) {
  if (!m_file || (frames != kFirstSample && frames % kEveryFrames != 0)) return;
  auto& director = engine::Director::instance();
  long nodes = 0, actions = 0;
  count(director.getRunningScene(), nodes, actions);
  // During a transition a second scene is alive beside the running one, so its nodes count too.
  if (director.isInTransition()) count(director.getNewestScene(), nodes, actions);
  // These zeros are what gets printed when no game hook is set.
  long game[4] = {0, 0, 0, 0};
  if (m_gameCounts) m_gameCounts(game, 4);
  std::fprintf(m_file, "%.0f %ld %zu %ld %ld %zu %zu %zu %zu %ld %ld %ld %ld\n", gameSeconds,
               residentKb(), heapInUseKb(), nodes, actions,
               engine::Scheduler::instance().timerCount(), engine::TextureCache::instance().count(),
               engine::AnimationCache::instance().count(), engine::pendingReleaseCount(), game[0],
               game[1], game[2], game[3]);
  // Flushing each sample keeps it in the file if the process dies later, and brings out write
  // errors while errno is fresh.
  if ((std::fflush(m_file) != 0 || std::ferror(m_file)) && m_error == 0) m_error = errno;
}

bool MemoryStats::close(std::string& why) {
  if (!m_file) return true;
  if ((std::fflush(m_file) != 0 || std::ferror(m_file)) && m_error == 0) m_error = errno;
  if (std::fclose(m_file) != 0 && m_error == 0) m_error = errno;
  // Keeps the destructor from closing the file again, and makes a second close() return true.
  m_file = nullptr;
  if (m_error == 0) return true;
  why = "cannot write " + m_path + ": " + std::strerror(m_error);
  return false;
}

}  // namespace shell
