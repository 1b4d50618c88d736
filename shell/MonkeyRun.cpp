/*
 * Couples the random player to the engine's frame loop. step() shows it the newest scene before a
 * frame, and check() runs from the director's afterUpdate hook on the result. They share m_failed:
 * the first failed check prints its report, silences later ones and makes the next step() return
 * false.
 */
#include "MonkeyRun.h"

#include "MonkeyChecks.h"

#include <engine/Director.h>

#include <iostream>

namespace shell {

MonkeyRun::MonkeyRun(ScriptHost& host, Monkey::Plan plan, GameCheck gameCheck)
    : m_monkey(host, plan), m_plan(plan), m_gameCheck(gameCheck) {
  // After the frame's update and before it is drawn: a broken transform is
  // caught before the renderer turns it into pixels.
  engine::Director::instance().afterUpdate = [this] { check(); };
}

// The hook captures this, so it must not outlive the object.
MonkeyRun::~MonkeyRun() { engine::Director::instance().afterUpdate = nullptr; }

bool MonkeyRun::step() {
  if (m_failed) return false;
  auto& director = engine::Director::instance();
  const MonkeySight sight = lookAt(director.getNewestScene(), director.isInTransition());
  return m_monkey.step(sight) == Monkey::Step::RunFrame;
}

void MonkeyRun::check() {
  if (m_failed) return;
  auto& director = engine::Director::instance();
  std::string why = checkNodeTree(director.getRunningScene());
  // During a transition the incoming scene is a second tree to check.
  if (why.empty() && director.isInTransition()) why = checkNodeTree(director.getNewestScene());
  if (why.empty() && m_gameCheck) {
    char text[512] = {};
    if (m_gameCheck(text, int(sizeof text)) != 0) why = text;
  }
  if (why.empty()) return;
  m_failed = true;
  std::cerr << "rookwarden: monkey check failed at frame " << director.frameCount() << " (seed "
            << m_plan.seed << ", screen " << m_monkey.screen() << "): " << why << "\n"
            << "latest monkey actions:\n"
            << m_monkey.recentActions() << std::flush;
}

}  // namespace shell
