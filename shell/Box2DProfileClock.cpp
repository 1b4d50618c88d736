#include "Box2DProfileClock.h"

#include <atomic>
#include <cstdint>
#include <cstring>

// Only where the wall clock is glibc's 64-bit gettimeofday, which the
// executable can stand in for; elsewhere Box2D keeps the system's clock.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__EMSCRIPTEN__) && __SIZEOF_POINTER__ == 8
#define ROOKWARDEN_BOX2D_PROFILE_CLOCK 1
#include <dlfcn.h>
#include <link.h>
#include <sys/time.h>
#include <time.h>
#endif

namespace shell {

namespace {

// Box2D's code: [start, start + size). The size is published last, so a
// reader that sees it sees the start too; 0 until Box2D is found.
std::atomic<std::uintptr_t> g_box2dStart{0};
std::atomic<std::uintptr_t> g_box2dSize{0};

}  // namespace

bool isBox2DCode(const void* address) {
  const std::uintptr_t size = g_box2dSize.load(std::memory_order_acquire);
  const std::uintptr_t start = g_box2dStart.load(std::memory_order_relaxed);
  return reinterpret_cast<std::uintptr_t>(address) - start < size;
}

#ifdef ROOKWARDEN_BOX2D_PROFILE_CLOCK

namespace {

struct CodeRange {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
};

// The executable segments of the loaded library whose file is Box2D's.
int findBox2D(dl_phdr_info* info, std::size_t, void* data) {
  const char* name = info->dlpi_name;
  const char* file = name ? std::strrchr(name, '/') : nullptr;
  file = file ? file + 1 : name;
  if (!file || std::strncmp(file, "libbox2d.so", 11) != 0) return 0;
  auto& range = *static_cast<CodeRange*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t end = start + segment.p_memsz;
    if (range.end == 0 || start < range.start) range.start = start;
    if (end > range.end) range.end = end;
  }
  return 1;
}

using WallClock = int (*)(timeval*, void*);

// The clock every other caller gets: the one the executable stands in for.
WallClock systemClock() {
  static const WallClock next = reinterpret_cast<WallClock>(dlsym(RTLD_NEXT, "gettimeofday"));
  return next;
}

// gettimeofday's answer from a clock_gettime clock.
int readClock(clockid_t clock, timeval* tv, void* tz) {
  timespec now;
  if (clock_gettime(clock, &now) != 0) return -1;
  tv->tv_sec = now.tv_sec;
  tv->tv_usec = now.tv_nsec / 1000;
  if (tz) std::memset(tz, 0, sizeof(struct timezone));
  return 0;
}

}  // namespace

bool answerBox2DProfileFromCoarseClock() {
  if (g_box2dSize.load(std::memory_order_acquire) != 0) return true;
  CodeRange range;
  dl_iterate_phdr(findBox2D, &range);
  if (range.end <= range.start) return false;
  g_box2dStart.store(range.start, std::memory_order_relaxed);
  g_box2dSize.store(range.end - range.start, std::memory_order_release);
  return true;
}

}  // namespace shell

// Stands in for glibc's gettimeofday in the whole process (the executable's
// definition comes first in every library's look-up).
extern "C" int gettimeofday(timeval* __restrict tv, void* __restrict tz) noexcept {
  if (shell::isBox2DCode(__builtin_return_address(0)))
    return shell::readClock(CLOCK_REALTIME_COARSE, tv, tz);
  if (const shell::WallClock next = shell::systemClock()) return next(tv, tz);
  return shell::readClock(CLOCK_REALTIME, tv, tz);
}

#else

bool answerBox2DProfileFromCoarseClock() { return false; }

}  // namespace shell

#endif
