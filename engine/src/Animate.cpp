#include <engine/Action.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace engine {

Animate::Animate(Animation* a) : IntervalAction(a ? a->getDuration() : 0), m_animation(a) {
  if (!m_animation) return;
  m_animation->retain();
  m_frameCount = long(m_animation->getFrames().size());
  m_units = m_frameCount * long(std::max(1u, m_animation->getLoops()));
  m_delay = m_animation->getDelayPerUnit();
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
  m_sprite = dynamic_cast<Sprite*>(target);
  m_castFrom = target;
  IntervalAction::startWithTarget(target);
  m_shown = -1;
  update(0);
}

void Animate::startAgain(Node* target) {
  // The node of a repeat's next round is the one it started on, alive
  // since it runs this action: what it is was found then.
  if (target != m_castFrom) {
    startWithTarget(target);
    return;
  }
  IntervalAction::startWithTarget(target);
  m_shown = -1;
  update(0);
}

// Inline: it is asked on every picture change.
inline double Animate::quietUntil(long unit) const {
  // Kept a little short of the exact times, so that the rounding of the
  // sums below can never cross them unseen: the first frame near a change
  // works the picture out in full.
  constexpr double kShort = 1 - 1e-7;
  // Near the end the fraction given to update() rounds to 1 as a float.
  const double end = m_duration * kShort - kEpsilon;
  if (unit + 1 >= m_units) return end;
  return std::min(end, double(unit + 1) * m_delay * kShort - kEpsilon);
}

void Animate::update(float t) {
  // Stopped, the action has no target any more.
  Sprite* sprite = m_target ? m_sprite : nullptr;
  if (!sprite || m_frameCount == 0) return;
  long unit = m_units - 1;
  // Work from the elapsed time, not the float fraction, so frame changes land
  // on the exact frame their time is reached.
  // The quotient is never negative, so truncating it is its floor.
  if (t < 1 && m_delay > 0) {
    unit = std::min(m_units - 1, long((m_elapsed + kEpsilon) / m_delay));
    m_quietUntil = quietUntil(unit);
  }
  // Only an animation of several loops gets past its last frame.
  const int index = int(unit < m_frameCount ? unit : unit % m_frameCount);
  if (index == m_shown) return;
  m_shown = index;
  sprite->setSpriteFrame(m_animation->getFrames()[std::size_t(index)]);
}

}  // namespace engine
