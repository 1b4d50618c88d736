#include "FrameStats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace shell {

namespace {

std::int64_t nowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

FrameStats::~FrameStats() {
  std::string ignored;
  write(ignored);
}

bool FrameStats::open(const std::string& path, std::string& why) {
  // Created now so a bad path fails before the game starts, not after it.
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  m_path = path;
  // A long replay runs tens of thousands of frames; growing the buffer
  // mid-run would itself show up as a slow frame.
  m_samples.reserve(1 << 16);
  return true;
}

void FrameStats::beginFrame() {
  if (!active()) return;
  m_wallStart = nowNs(CLOCK_MONOTONIC);
  m_cpuStart = nowNs(CLOCK_THREAD_CPUTIME_ID);
}

void FrameStats::endFrame(std::uint64_t frame) {
  if (!active()) return;
  const std::int64_t end = nowNs(CLOCK_MONOTONIC);
  const std::int64_t cpu = nowNs(CLOCK_THREAD_CPUTIME_ID) - m_cpuStart;
  m_samples.push_back({frame, end - m_wallStart, cpu, end});
}

bool FrameStats::write(std::string& why) {
  if (!active() || m_written) return true;
  m_written = true;
  std::FILE* f = std::fopen(m_path.c_str(), "w");
  if (!f) {
    why = "cannot write " + m_path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("# rookwarden frame stats\n# frame wall_ns cpu_ns end_monotonic_ns\n", f);
  for (const Sample& s : m_samples)
    std::fprintf(f, "%llu %lld %lld %lld\n", static_cast<unsigned long long>(s.frame),
                 static_cast<long long>(s.wallNs), static_cast<long long>(s.cpuNs),
                 static_cast<long long>(s.endNs));
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  int error = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) why = "cannot write " + m_path + ": " + std::strerror(error);
  return ok;
}

}  // namespace shell
