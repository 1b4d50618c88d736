#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-node timers under string keys. Each frame adds its dt to a timer; while
// the accumulated time holds an interval the timer fires with dt = interval,
// so a 0.01 s timer fires 100 times per game second at any frame rate. After a
// long stall at most kMaxCatchUp intervals are fired in one frame. Timers of a
// node advance only while the node is running. Scheduling and unscheduling from
// inside any callback (the timer's own included) is safe.
class Scheduler {
 public:
  static constexpr int kMaxCatchUp = 25;
  static Scheduler& instance();

  void schedule(Node* target, std::function<void(float)> fn, const std::string& key, float interval,
                unsigned repeat, float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  // An idle timer goes on counting its intervals, so that it fires on the
  // very frames it would have, but calls nothing until it is woken: for a
  // timer whose callback has nothing to do for a while. Unknown keys are
  // ignored.
  void setIdle(const Node* target, const std::string& key, bool idle);
  std::size_t timerCount() const;
  void update(double dt);
  void clear();

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    double interval;
    double slack;     // how far short of the interval still counts as a firing
    unsigned repeat;  // extra firings after the first; 0xffffffff = for ever
    unsigned fired = 0;
    double delay;
    double elapsed = 0;
    bool delayDone = false;
    bool removed = false;
    bool idle = false;  // counting without calling fn
    unsigned generation = 0;
    void setInterval(float seconds);
  };
  // Frees the timers marked removed (never during the update pass).
  void dropRemoved();

  std::vector<std::unique_ptr<Timer>> m_timers;
  bool m_updating = false;
  bool m_dropPending = false;  // some timer is marked removed and not yet freed
};

}  // namespace engine
