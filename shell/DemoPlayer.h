#pragma once

#include "GameLibrary.h"
#include "ScriptRunner.h"
#include "TouchFeed.h"

#include <memory>
#include <string>

namespace shell {

// Plays "show me": the game asks for a level's winning script and the shell
// plays it from the solutions folder, alongside whatever else drives the
// session. Its touches carry a finger of their own, so the player's touch can
// be told from them: the player's first touch ends the demo (the game then
// restarts the level) and is used up, with the rest of that finger's touches.
class DemoPlayer {
 public:
  // What the demo needs of the game.
  struct GameHooks {
    GameLibrary::GotoFn gotoScreen = nullptr;
    rookwarden_demo_interrupt_fn interrupt = nullptr;
    rookwarden_hero_point_fn heroPoint = nullptr;  // where `tap @hero` aims
  };

  // `exeDir` is where the solutions folder is looked for, when one is asked.
  DemoPlayer(TouchFeed& touches, GameHooks game, std::string exeDir);
  ~DemoPlayer();

  bool start(int level);
  void stop();
  // The demo's inputs for the coming frame.
  void step();
  void noteEvent(const std::string& event);
  // True when `touch` must not reach the game.
  bool swallows(const TouchFeed::Touch& touch);
  // Far above any finger's number: the mouse is touch 0, scripts use 1 and
  // fingers count up from 2, so the demo must never share one of theirs.
  static constexpr int kTouchId = 1000;

 private:
  class Host;
  GameHooks m_game;
  std::string m_exeDir;
  std::unique_ptr<Host> m_host;
  std::unique_ptr<ScriptRunner> m_runner;
  bool m_active = false;  // from start until the game stops it
  int m_usedUpFinger = -1;
};

}  // namespace shell
