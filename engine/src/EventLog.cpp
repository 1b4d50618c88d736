#include <engine/EventLog.h>

namespace engine {

namespace {
EventLog::Listener& listener() {
  static EventLog::Listener* l = new EventLog::Listener;
  return *l;
}
}  // namespace

void EventLog::setListener(Listener l) { listener() = std::move(l); }

void EventLog::emit(const std::string& line) {
  // Copied: a listener may replace itself.
  if (Listener l = listener()) l(line);
}

}  // namespace engine
