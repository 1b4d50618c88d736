#include "DemoPlayer.h"

#include "Paths.h"
#include "SceneTargets.h"
#include "ScriptLoad.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Random.h>

namespace shell {

// What the demo's script does to the game: screens and touches only. It
// writes no pictures, presses no keys and never sends the game away.
class DemoPlayer::Host : public ScriptHost {
 public:
  Host(TouchFeed& touches, const GameHooks& game) : m_touches(touches), m_game(game) {}
  void gotoScreen(int screen) override {
    if (m_game.gotoScreen) m_game.gotoScreen(screen);
  }
  void seed(std::uint32_t seed) override { engine::Random::instance().seed(seed); }
  void touch(engine::TouchPhase phase, engine::Vec2 design) override {
    m_touches.push(kTouchId, phase, design);
  }
  void dump() override {}
  bool screenshot(const std::string&, std::string&) override { return true; }
  void enterBackground() override {}
  void enterForeground() override {}
  // Winning scripts aim at the hero and at pictures, as the player would.
  bool locate(const Command& cmd, engine::Vec2& at, std::string& why) override {
    return locateTarget(engine::Director::instance().getNewestScene(), cmd, m_game.heroPoint, at,
                        why);
  }

 private:
  TouchFeed& m_touches;
  const GameHooks& m_game;
};

DemoPlayer::DemoPlayer(TouchFeed& touches, GameHooks game, std::string exeDir)
    : m_game(game), m_exeDir(std::move(exeDir)), m_host(std::make_unique<Host>(touches, m_game)) {}

DemoPlayer::~DemoPlayer() = default;

bool DemoPlayer::start(int level) {
  if (!m_game.gotoScreen) return false;
  LoadedScripts loaded = loadSolutions({level}, solutionsDir(m_exeDir));
  if (!loaded.error.empty()) {
    engine::Log::warn("demo", loaded.error);
    return false;
  }
  m_runner = std::make_unique<ScriptRunner>(*m_host, std::move(loaded.parts));
  m_active = true;
  return true;
}

void DemoPlayer::stop() {
  m_runner.reset();
  m_active = false;
}

void DemoPlayer::step() {
  if (!m_runner) return;
  switch (m_runner->step()) {
    case ScriptRunner::Step::RunFrame:
      return;
    case ScriptRunner::Step::Failed:
      engine::Log::warn("demo", "script " + m_runner->error());
      break;
    case ScriptRunner::Step::Finished:
    case ScriptRunner::Step::Quit:
      break;
  }
  // Played out: the demo screen stays, with its banner, until a touch.
  m_runner.reset();
}

void DemoPlayer::noteEvent(const std::string& event) {
  if (m_runner) m_runner->noteEvent(event);
}

bool DemoPlayer::swallows(const TouchFeed::Touch& touch) {
  if (touch.id == kTouchId) return !m_active;  // a late touch of a stopped demo
  if (touch.id == m_usedUpFinger) {
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled)
      m_usedUpFinger = -1;
    return true;
  }
  if (!m_active || touch.phase != engine::TouchPhase::Began) return false;
  m_usedUpFinger = touch.id;
  // The game restarts the level and stops the demo through its hook.
  if (!m_game.interrupt || m_game.interrupt() == 0) stop();
  return true;
}

}  // namespace shell
