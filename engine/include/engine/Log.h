#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Tagged log lines to standard error ("<level> [<tag>] <text>"). Debug lines
// are dropped unless verbose logging is on.
class Log {
 public:
  static void setVerbose(bool on);
  static bool verbose();
  static void write(LogLevel level, const std::string& tag, const std::string& text);
  static void debug(const std::string& tag, const std::string& text) {
    write(LogLevel::Debug, tag, text);
  }
  static void info(const std::string& tag, const std::string& text) {
    write(LogLevel::Info, tag, text);
  }
  static void warn(const std::string& tag, const std::string& text) {
    write(LogLevel::Warning, tag, text);
  }
  static void error(const std::string& tag, const std::string& text) {
    write(LogLevel::Error, tag, text);
  }
  // Replaces the output (tests capture lines); nullptr restores stderr.
  using Sink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;
  static void setSink(Sink sink);
  static std::size_t warningCount();
};

}  // namespace engine
