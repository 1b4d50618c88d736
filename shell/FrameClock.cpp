/*
 * Measures frame times and sleeps between frames, both from the start time that beginFrame()
 * stores, so it must run before waitForNextFrame().
 */
#include "FrameClock.h"

#include <algorithm>
#include <thread>

namespace shell {

double FrameClock::beginFrame(double interval) {
  Clock::time_point now = Clock::now();
  double dt = interval;
  if (m_started) dt = std::chrono::duration<double>(now - m_frameStart).count();
  m_started = true;
  m_frameStart = now;
  return std::clamp(dt, 0.0, kMaxDt);
}

void FrameClock::waitForNextFrame(double interval) {
  // Counting from the frame's start takes its work out of the sleep; a late frame does not sleep.
  auto deadline = m_frameStart + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(interval));
  if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace shell
