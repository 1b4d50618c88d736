/*
 * Filters log lines, counts warnings and passes each line to the installed sink, or to stderr when
 * there is none. All calls share one state object that is never destroyed, so logging still works
 * while other statics are torn down at exit.
 */
#include <engine/Log.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  std::atomic<bool> verbose{false};
  std::atomic<std::size_t> warnings{0};
};

LogState& state() {
  static LogState* s = new LogState;
  return *s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::setVerbose(bool on) { state().verbose = on; }

bool Log::verbose() { return state().verbose; }

void Log::write(LogLevel level, const std::string& tag, const std::string& text) {
  LogState& s = state();
  if (level == LogLevel::Debug && !s.verbose) return;
  if (level == LogLevel::Warning) ++s.warnings;
  Sink sink;
  {
    // The sink is copied under the lock and called without it, so it may log or replace itself
    // without deadlocking.
    std::lock_guard<std::mutex> lock(s.mutex);
    sink = s.sink;
  }
  if (sink) {
    sink(level, tag, text);
    return;
  }
  // Keeps lines from several threads from mixing.
  std::lock_guard<std::mutex> lock(s.mutex);
  std::fprintf(stderr, "%s [%s] %s\n", levelName(level), tag.c_str(), text.c_str());
}

void Log::setSink(Sink sink) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.sink = std::move(sink);
}

std::size_t Log::warningCount() { return state().warnings; }

}  // namespace engine
