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
};

}  // namespace engine
