#pragma once

#include "Script.h"

#include <engine/Touch.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// What a running script does to the game. The session implements it with the
// real engine; tests implement it with a log.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void gotoScreen(int screen) = 0;
  // The screen the script goes to after this one (-1: none), told after
  // each screen change so the game can make it ready ahead.
  virtual void expectScreen(int screen) { (void)screen; }
  virtual void seed(std::uint32_t seed) = 0;
  // Queues a touch of the scripted finger for the coming frame.
  virtual void touch(engine::TouchPhase phase, engine::Vec2 design) = 0;
  virtual void dump() = 0;
  // False (and the reason) when no picture could be written.
  virtual bool screenshot(const std::string& path, std::string& why) = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // Presses a key by name (one of keyNames(), see KeyActions.h); a host with
  // no keyboard ignores it.
  virtual void key(const std::string& name) { (void)name; }
  // Where the target of an @ command is now, in design points: false (and
  // why) when nothing on the screen matches.
  virtual bool locate(const Command& cmd, engine::Vec2& at, std::string& why) {
    (void)cmd;
    (void)at;
    why = "nothing can be aimed at here";
    return false;
  }
};

// A script file (or a solution) as run: its name for messages and its lines.
struct ScriptPart {
  std::string name;
  std::vector<Command> commands;
  // Opens with `classic`: the session plays the classic rules.
  bool classic() const { return !commands.empty() && commands.front().op == Command::Op::Classic; }
};

// Runs scripts one frame at a time: step() is called before every frame and
// does everything up to the next frame the script needs.
// The stored state a script asks to start from; unset parts are left alone.
struct StartingState {
  std::optional<int> progress;
  std::optional<bool> mute;
};

class ScriptRunner {
 public:
  enum class Step { RunFrame, Finished, Quit, Failed };

  ScriptRunner(ScriptHost& host, std::vector<ScriptPart> parts);

  Step step();
  // Every game event passes through here, so `until` can see outcomes.
  void noteEvent(const std::string& event);
  // "FILE:LINE: why" after Failed.
  const std::string& error() const { return m_error; }

  // Reasons a parsed script cannot run in this session, checked before launch:
  // "" if it can run, else "FILE:LINE: why".
  static std::string checkRunnable(const std::vector<ScriptPart>& parts, bool canRender);
  // Every `level N` must name one of the game's screens (0 up to
  // screenCount - 1); an empty string or "NAME:LINE: why".
  static std::string checkScreens(const std::vector<ScriptPart>& parts, int screenCount);

  // What the script's opening `progress` and `mute` lines ask for: the
  // state a recording started from, set before the game launches.
  static StartingState startingState(const std::vector<ScriptPart>& parts);

 private:
  static bool isStartingState(const ScriptPart& part, const Command& cmd);
  bool advance();  // moves to the next command; false at the end
  // The screen of the first `level` line after the current command, in this
  // part or a later one; -1 if there is none.
  int nextScreen() const;
  Step fail(const std::string& why);
  // Runs the current command and those after it up to the next frame.
  Step runCurrent();
  bool outcomeSeen(Command::Outcome kind);
  // The first point of a touch command: its X Y, or where its target is now.
  bool aim(const Command& cmd, std::string& why);
  // A touch whose target is gone: skipped once the level is won or lost (a
  // player stops tapping then), else the script fails.
  enum class Aim { Ready, Skip, Fail };
  Aim aimOrSkip(const Command& cmd, std::string& why);

  ScriptHost& m_host;
  std::vector<ScriptPart> m_parts;
  std::size_t m_part = 0;
  std::size_t m_index = 0;
  bool m_started = false;                    // m_part/m_index name a command in progress
  std::int64_t m_progress = 0;               // frames (or touch steps) done in the current command
  engine::Vec2 m_aim;                        // the current touch command's first point
  std::vector<Command::Outcome> m_outcomes;  // outcomes not yet consumed by `until`
  bool m_decided = false;                    // this screen's level was won or lost
  std::string m_error;
};

}  // namespace shell
