#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's event stream ("screen 3", "effect res/shot.mp3", ...). The shell
// prints it with frame numbers under --log-events; tests capture it.
class EventLog {
 public:
  using Listener = std::function<void(const std::string& line)>;
  static void setListener(Listener listener);  // nullptr: events are dropped
  static void emit(const std::string& line);
  // Runs `work` once, just before the next event is emitted or when the log
  // settles, whichever comes first: something that must be reported in this
  // frame ahead of its later events, once it is known. nullptr: nothing.
  static void beforeNextEvent(std::function<void()> work);
  // Runs what beforeNextEvent() left (the director, at the end of a frame).
  static void settle();
};

}  // namespace engine
