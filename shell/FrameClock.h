#pragma once

#include <chrono>

namespace shell {

// Real-time pacing for the window: measures each frame's dt and sleeps out
// the rest of the interval. After a stall (a dragged window, a debugger) dt is
// capped so the physics does not leap.
class FrameClock {
 public:
  static constexpr double kMaxDt = 0.1;
  // dt since the previous frame began (the interval for the first frame).
  double beginFrame(double interval);
  void waitForNextFrame(double interval);

 private:
  using Clock = std::chrono::steady_clock;
  bool m_started = false;
  Clock::time_point m_frameStart;
};

}  // namespace shell
