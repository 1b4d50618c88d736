#include <engine/EventLog.h>

#include <utility>

namespace engine {

namespace {
EventLog::Listener& listener() {
  static EventLog::Listener* l = new EventLog::Listener;
  return *l;
}

std::function<void()>& pending() {
  static auto* work = new std::function<void()>;
  return *work;
}
}  // namespace

void EventLog::setListener(Listener l) { listener() = std::move(l); }

void EventLog::emit(const std::string& line) {
  settle();
  // Copied: a listener may replace itself.
  if (Listener l = listener()) l(line);
}

void EventLog::beforeNextEvent(std::function<void()> work) { pending() = std::move(work); }

void EventLog::settle() {
  // Taken first: the work emits events of its own.
  if (std::function<void()> work = std::exchange(pending(), nullptr)) work();
}

}  // namespace engine
