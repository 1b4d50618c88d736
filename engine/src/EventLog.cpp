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

// The frame of the events told late, while they are told.
std::optional<std::uint64_t> g_lateFrame;
}  // namespace

void EventLog::setListener(Listener l) { listener() = std::move(l); }

void EventLog::emit(const std::string& line) {
  settle();
  // Copied: a listener may replace itself.
  if (Listener l = listener()) l(line);
}

void EventLog::beforeNextEvent(std::function<void()> work) { pending() = std::move(work); }

void EventLog::settle() {
  // Most frames owe nothing.
  if (!pending()) return;
  // Taken first: the work emits events of its own.
  if (std::function<void()> work = std::exchange(pending(), nullptr)) work();
}

EventLog::LateFrame::LateFrame(std::uint64_t frame) : m_outer(g_lateFrame) { g_lateFrame = frame; }

EventLog::LateFrame::~LateFrame() { g_lateFrame = m_outer; }

std::uint64_t EventLog::frameOf(std::uint64_t current) { return g_lateFrame.value_or(current); }

}  // namespace engine
