/*
 * Runs actions that change a node over time. stepAndUpdate adds up the elapsed time and hands
 * update the fraction done, which the subclasses turn into an opacity, position or scale between a
 * start read from the node in startWithTarget and a fixed goal. The create functions return
 * autoreleased objects, so a caller that keeps one must retain it.
 */
#include <engine/Action.h>
#include <engine/Node.h>

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) { m_target = target; }

// --- IntervalAction ---

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0;
  m_quietUntil = kNeverQuiet;
  m_firstStep = true;
}

double IntervalAction::stepAndUpdate(double dt) {
  // A finished action uses no time and gives all of it back.
  if (isDone()) return dt;
  m_firstStep = false;
  m_elapsed += dt;
  m_quietUntil = kNeverQuiet;
  // Time past the end is returned to the caller: at 0.9 of a 1 second action, a step of 0.25 gives
  // update(1) and returns 0.15. A duration of zero also ends here, before the division below.
  if (m_elapsed + kEpsilon >= m_duration) {
    const double leftover = std::max(0.0, m_elapsed - m_duration);
    m_elapsed = std::max(m_elapsed, m_duration);
    update(1);
    return leftover;
  }
  update(float(m_elapsed / m_duration));
  return 0;
}

// --- simple interval actions ---

DelayTime* DelayTime::create(float seconds) {
  DelayTime* a = new DelayTime(seconds);
  a->autorelease();
  return a;
}

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
  FadeTo* a = new FadeTo(seconds, opacity);
  a->autorelease();
  return a;
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Read at the start rather than at creation, so the fade begins from whatever opacity the node
  // has by then.
  if (target) m_from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!m_target) return;
  // Fading from 255 to 0, the halfway point is 127.5, which rounds to 128.
  const float v = float(m_from) + (float(m_to) - float(m_from)) * t;
  m_target->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}

FadeIn* FadeIn::create(float seconds) {
  FadeIn* a = new FadeIn(seconds, 255);
  a->autorelease();
  return a;
}

FadeOut* FadeOut::create(float seconds) {
  FadeOut* a = new FadeOut(seconds, 0);
  a->autorelease();
  return a;
}

MoveTo* MoveTo::create(float seconds, Vec2 to) {
  MoveTo* a = new MoveTo(seconds, to);
  a->autorelease();
  return a;
}

void MoveTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  if (target) m_from = target->getPosition();
}

void MoveTo::update(float t) {
  if (!m_target) return;
  // Computed from the stored start, so a position set by other code meanwhile is overwritten at
  // the next step.
  m_target->setPosition(m_from + (m_to - m_from) * t);
}

ScaleTo* ScaleTo::create(float seconds, float scale) {
  ScaleTo* a = new ScaleTo(seconds, scale);
  a->autorelease();
  return a;
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  if (!target) return;
  m_fromX = target->getScaleX();
  m_fromY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!m_target) return;
  m_target->setScaleX(m_fromX + (m_to - m_fromX) * t);
  m_target->setScaleY(m_fromY + (m_to - m_fromY) * t);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
  CallFunc* a = new CallFunc(std::move(fn));
  a->autorelease();
  return a;
}

void CallFunc::update(float t) {
  if (t < 1 || !m_fn) return;
  // Set before the call, so that code run by the function already finds it true.
  m_called = true;
  // The function may stop this very action; the action itself outlives the
  // call (deletion waits for the safe point) but copying keeps the callable
  // independent of anything the call does to this object.
  std::function<void()> fn = m_fn;
  fn();
}

}  // namespace engine
