#include <engine/Action.h>
#include <engine/Sprite.h>

#include "ActionTiming.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate::Animate(Animation* a) : IntervalAction(a ? a->getDuration() : 0), m_animation(a) {
  if (m_animation) m_animation->retain();
}

Animate::~Animate() {
  if (m_animation) m_animation->release();
}

Animate* Animate::create(Animation* animation) {
  Animate* a = new Animate(animation);
  a->autorelease();
  return a;
}

void Animate::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  m_shown = -1;
  update(0);
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  if (!sprite || !m_animation) return;
  const auto& frames = m_animation->getFrames();
  if (frames.empty()) return;
  const long units = long(frames.size()) * long(std::max(1u, m_animation->getLoops()));
  long unit = units - 1;
  const double delay = m_animation->getDelayPerUnit();
  // Work from the elapsed time, not the float fraction, so frame changes land
  // on the exact frame their time is reached.
  if (t < 1 && delay > 0)
    unit = std::min(units - 1, long(std::floor((m_elapsed + detail::kActionEpsilon) / delay)));
  const int index = int(unit % long(frames.size()));
  if (index == m_shown) return;
  m_shown = index;
  sprite->setSpriteFrame(frames[std::size_t(index)]);
}

}  // namespace engine
