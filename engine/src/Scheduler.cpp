#include <engine/Node.h>
#include <engine/Scheduler.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr unsigned kForever = 0xffffffffu;

// Intervals arrive as float: 0.1f is a little more than 0.1, so ten of them
// would overshoot one second of double frame time. The tolerance covers both
// float rounding and the summing of frame times.
double tolerance(double interval) { return 1e-9 + interval * 1e-6; }

}  // namespace

void Scheduler::Timer::setInterval(float seconds) {
  interval = std::max(0.0, double(seconds));
  slack = tolerance(interval);  // worked out once: it is asked every frame
}

Scheduler& Scheduler::instance() {
  static Scheduler* scheduler = new Scheduler;
  return *scheduler;
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, const std::string& key,
                         float interval, unsigned repeat, float delay) {
  if (!target || !fn) return;
  for (const auto& t : m_timers) {
    if (t->removed || t->target != target || t->key != key) continue;
    // The running callback may be this timer's own: leave it untouched.
    t->setInterval(interval);
    return;
  }
  auto timer = std::unique_ptr<Timer>(
      new Timer{target, key, std::move(fn), 0, 0, repeat, 0, std::max(0.0, double(delay))});
  timer->setInterval(interval);
  m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  bool any = false;
  for (const auto& t : m_timers) {
    if (t->removed || t->target != target || t->key != key) continue;
    t->removed = true;
    any = true;
  }
  if (!any) return;
  m_dropPending = true;
  if (!m_updating) dropRemoved();
}

void Scheduler::unscheduleAll(Node* target) {
  bool any = false;
  for (const auto& t : m_timers) {
    if (t->removed || t->target != target) continue;
    t->removed = true;
    any = true;
  }
  if (!any) return;
  m_dropPending = true;
  if (!m_updating) dropRemoved();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const std::unique_ptr<Timer>& t) {
    return !t->removed && t->target == target && t->key == key;
  });
}

void Scheduler::setIdle(const Node* target, const std::string& key, bool idle) {
  for (const auto& t : m_timers)
    if (!t->removed && t->target == target && t->key == key) t->idle = idle;
}

std::size_t Scheduler::timerCount() const {
  return std::size_t(std::count_if(m_timers.begin(), m_timers.end(),
                                   [](const std::unique_ptr<Timer>& t) { return !t->removed; }));
}

namespace {

// Counts a firing; the last one marks the timer removed.
template <typename TimerT>
void countFiring(TimerT* t, bool& dropPending) {
  ++t->fired;
  if (t->repeat != kForever && t->fired > t->repeat) {
    t->removed = true;
    dropPending = true;
  }
}

// Counts a firing and calls the timer. The last firing marks the timer
// removed before the call, so the callback may schedule the same key anew.
template <typename TimerT>
void fire(TimerT* t, float dt, bool& dropPending) {
  countFiring(t, dropPending);
  // Timers are only freed after the update pass, so the callable stays put.
  if (!t->idle) t->fn(dt);
}

// The interval firings of an idle timer in this frame, counted as update()
// counts anyone's: nothing is called, so nothing changes the timer or its
// node between them.
template <typename TimerT>
void countIdleFirings(TimerT* t, int firings, bool& dropPending) {
  double elapsed = t->elapsed;
  while (!t->removed && elapsed + t->slack >= t->interval) {
    if (firings >= Scheduler::kMaxCatchUp) {
      elapsed = std::fmod(elapsed, t->interval);
      break;
    }
    elapsed = std::max(0.0, elapsed - t->interval);
    countFiring(t, dropPending);
    ++firings;
  }
  t->elapsed = elapsed;
}

}  // namespace

void Scheduler::update(double dt) {
  if (m_updating) return;
  m_updating = true;
  // Timers scheduled during this pass start counting next frame.
  const std::size_t count = m_timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer* t = m_timers[i].get();
    if (t->removed || !t->target->isRunning()) continue;
    int firings = 0;
    double add = dt;
    if (!t->delayDone) {
      if (t->delay > 0) {
        t->elapsed += dt;
        if (t->elapsed + tolerance(t->delay) < t->delay) continue;
        t->delayDone = true;
        t->elapsed = std::max(0.0, t->elapsed - t->delay);
        fire(t, float(t->interval > 0 ? t->delay : dt), m_dropPending);
        ++firings;
        if (t->interval <= 0) continue;  // once per frame at most
        add = 0;                         // the leftover is already in elapsed
      } else {
        t->delayDone = true;
      }
    }
    if (t->interval <= 0) {
      if (!t->removed && t->target->isRunning()) fire(t, float(dt), m_dropPending);
      continue;
    }
    t->elapsed += add;
    if (t->idle) {
      countIdleFirings(t, firings, m_dropPending);
      continue;
    }
    while (!t->removed && t->target->isRunning() && t->elapsed + t->slack >= t->interval) {
      if (firings >= kMaxCatchUp) {
        // After a stall, firing every missed interval would stall again.
        t->elapsed = std::fmod(t->elapsed, t->interval);
        break;
      }
      // A firing let through by the tolerance owes nothing to the next one;
      // otherwise a float interval a hair longer than the frame (1.0f / 60)
      // would fall behind by a whole frame every few seconds.
      t->elapsed = std::max(0.0, t->elapsed - t->interval);
      fire(t, float(t->interval), m_dropPending);
      ++firings;
    }
  }
  m_updating = false;
  dropRemoved();
}

void Scheduler::dropRemoved() {
  // Most frames remove nothing.
  if (!m_dropPending) return;
  m_dropPending = false;
  std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->removed; });
}

void Scheduler::clear() {
  for (const auto& t : m_timers) t->removed = true;
  m_dropPending = true;
  if (m_updating) return;
  m_timers.clear();
  m_dropPending = false;
}

}  // namespace engine
