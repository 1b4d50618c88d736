#pragma once

#include "ScriptRunner.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// Logs what a script does, frame by frame: "f3 down 1.00 2.00".
class FakeHost : public shell::ScriptHost {
 public:
  void gotoScreen(int screen) override { log("level " + std::to_string(screen)); }
  void seed(std::uint32_t seed) override { log("seed " + std::to_string(seed)); }
  void touch(engine::TouchPhase phase, engine::Vec2 p) override {
    const char* word = phase == engine::TouchPhase::Began   ? "down"
                       : phase == engine::TouchPhase::Moved ? "move"
                                                            : "up";
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %.2f %.2f", word, double(p.x), double(p.y));
    log(buf);
  }
  void dump() override { log("dump"); }
  bool screenshot(const std::string& path, std::string& why) override {
    log("screenshot " + path);
    if (!screenshotWorks) why = "disk full";
    return screenshotWorks;
  }
  void enterBackground() override { log("background"); }
  void enterForeground() override { log("foreground"); }
  void key(const std::string& name) override { log("key " + name); }
  // Targets are where `places` says, as "hero" or "IMAGE#N" (N 0: topmost).
  bool locate(const shell::Command& cmd, engine::Vec2& at, std::string& why) override {
    for (const auto& [name, point] : places)
      if (name == cmd.target + "#" + std::to_string(cmd.targetIndex)) {
        at = point;
        return true;
      }
    why = "not here";
    return false;
  }

  void log(const std::string& what) {
    // Built up step by step: GCC 12's -Wrestrict misfires on a chain of
    // string additions in Release builds.
    std::string line = "f";
    line += std::to_string(frame);
    line += ' ';
    line += what;
    calls.push_back(std::move(line));
  }

  int frame = 0;  // frames run so far
  bool screenshotWorks = true;
  std::vector<std::pair<std::string, engine::Vec2>> places;
  std::vector<std::string> calls;
};

// Steps a runner like the shell's frame loop does, for at most `limit` frames;
// `events` are emitted into the runner after the given frame has run.
inline shell::ScriptRunner::Step runScript(
    shell::ScriptRunner& runner, FakeHost& host, int limit = 100000,
    const std::vector<std::pair<int, std::string>>& events = {}) {
  for (;;) {
    auto step = runner.step();
    if (step != shell::ScriptRunner::Step::RunFrame) return step;
    if (host.frame >= limit) return step;
    ++host.frame;
    for (const auto& [at, event] : events)
      if (at == host.frame) runner.noteEvent(event);
  }
}

}  // namespace shelltest
