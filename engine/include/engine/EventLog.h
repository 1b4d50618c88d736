#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
  // settles, whichever comes first: something that must be reported ahead of
  // every later event, once it is known. nullptr: nothing.
  static void beforeNextEvent(std::function<void()> work);
  // Runs what beforeNextEvent() left, now: before output that must follow
  // every event so far (a scene dump among the events).
  static void settle();

  // An event told after the frame it belongs to has ended (a write said
  // once it is on disk, when nothing has been logged since its frame): the
  // events emitted while one of these lives belong to `frame`, and a
  // listener numbering events by frame gives them that frame's number.
  class LateFrame {
   public:
    explicit LateFrame(std::uint64_t frame);
    ~LateFrame();
    LateFrame(const LateFrame&) = delete;
    LateFrame& operator=(const LateFrame&) = delete;

   private:
    std::optional<std::uint64_t> m_outer;
  };
  // The frame an event being emitted belongs to: `current`, unless it is
  // told late.
  static std::uint64_t frameOf(std::uint64_t current);
};

}  // namespace engine
