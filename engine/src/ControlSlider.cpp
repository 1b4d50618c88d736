/*
 * Turns touches into a value between two limits and shows it with three sprites: a background, a
 * bar stretched to the value and a thumb at its end. Touches and changed limits both go through
 * setValue, which clamps, lays the sprites out again and then tells listeners if the number
 * differs. The touch handlers find the value with valueForLocation, which reverses the fraction
 * that layout computes.
 */
#include <engine/Control.h>

#include <algorithm>

namespace engine {

ControlSlider::ControlSlider() = default;

ControlSlider::~ControlSlider() {
  // Balances the retain each sprite got in initWithSprites.
  for (Sprite* s : {m_background, m_progress, m_thumb})
    if (s) s->release();
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
  if (!background || !progress || !thumb) return nullptr;
  ControlSlider* s = new ControlSlider();
  s->initWithSprites(background, progress, thumb);
  s->autorelease();
  return s;
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
  m_background = background;
  m_progress = progress;
  m_thumb = thumb;
  int z = 0;
  for (Sprite* s : {m_background, m_progress, m_thumb}) {
    s->retain();
    addChild(s, z++);
  }
  setContentSize(m_background->getContentSize());
  layout();
  return true;
}

void ControlSlider::layout() {
  const Size size = getContentSize();
  const float range = m_max - m_min;
  // Equal limits give a range of zero, so the fraction falls back to 0 instead of dividing by it.
  // With limits 10 and 30, a value of 15 gives 0.25: on a slider 200 wide the thumb sits at 50.
  const float fraction = range > 0 ? (m_value - m_min) / range : 0;
  m_background->setAnchorPoint({0.5f, 0.5f});
  m_background->setPosition(size.width / 2, size.height / 2);
  // The bar grows from the left edge to the thumb.
  m_progress->setAnchorPoint({0, 0.5f});
  m_progress->setPosition(0, size.height / 2);
  m_progress->setScaleX(fraction);
  m_thumb->setAnchorPoint({0.5f, 0.5f});
  m_thumb->setPosition(fraction * size.width, size.height / 2);
}

void ControlSlider::setValue(float v) {
  v = std::clamp(v, m_min, m_max);
  const bool changed = v != m_value;
  m_value = v;
  // Runs even for an unchanged value, since new limits move the thumb under the same number.
  layout();
  if (changed) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSlider::setMinimumValue(float v) {
  m_min = v;
  // std::clamp in setValue needs the minimum not to exceed the maximum, so the other limit is
  // dragged along. Raising the minimum of 0..1 to 5 gives 5..5, and the value follows to 5.
  m_max = std::max(m_max, m_min);
  setValue(m_value);
}

void ControlSlider::setMaximumValue(float v) {
  m_max = v;
  m_min = std::min(m_min, m_max);
  setValue(m_value);
}

float ControlSlider::valueForLocation(Vec2 local) const {
  const float w = getContentSize().width;
  const float fraction = w > 0 ? std::clamp(local.x / w, 0.0f, 1.0f) : 0.0f;
  return m_min + fraction * (m_max - m_min);
}

bool ControlSlider::onTouchBegan(Touch& touch) {
  if (!isEnabled() || !isVisibleInTree() || !isTouchInside(touch)) return false;
  m_pushed = true;
  setHighlighted(true);
  setValue(valueForLocation(getTouchLocation(touch)));
  return true;
}

void ControlSlider::onTouchMoved(Touch& touch) {
  if (!isEnabled() || !isPushed()) return;
  setValue(valueForLocation(getTouchLocation(touch)));
}

void ControlSlider::onTouchEnded(Touch& touch) {
  if (isEnabled() && isPushed()) setValue(valueForLocation(getTouchLocation(touch)));
  m_pushed = false;
  setHighlighted(false);
}

std::string ControlSlider::imageName() const {
  return m_background ? m_background->imageName() : std::string();
}

}  // namespace engine
