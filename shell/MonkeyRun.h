#pragma once

#include "Monkey.h"

#include <rookwarden/GameInterface.h>

#include <memory>
#include <string>

namespace shell {

// A --monkey session: the random player plus the checks after every frame.
// The engine's tree is checked here; the game checks its own screen through
// the library's rookwarden_check_screen (when it exports one). A failed check
// is printed with the monkey's latest actions, and the run ends with status 1.
class MonkeyRun {
 public:
  using GameCheck = rookwarden_check_screen_fn;

  MonkeyRun(ScriptHost& host, Monkey::Plan plan, GameCheck gameCheck);
  ~MonkeyRun();
  MonkeyRun(const MonkeyRun&) = delete;
  MonkeyRun& operator=(const MonkeyRun&) = delete;

  void noteEvent(const std::string& event) { m_monkey.noteEvent(event); }
  // Before every frame: false once the run is over (time up or a check failed).
  bool step();
  bool failed() const { return m_failed; }

 private:
  void check();

  Monkey m_monkey;
  Monkey::Plan m_plan;
  GameCheck m_gameCheck;
  bool m_failed = false;
};

}  // namespace shell
