/*
 * Turns a tap released on the pad into a velocity for the steered body. The release point is
 * measured from the pad's position in its parent's space, steeringVelocity gives that offset a
 * fixed speed, and an impulse applies it. TouchUpInside is sent afterwards, even when no body was
 * steered.
 */
#include "controls/JoystickButton.h"

#include <box2d/box2d.h>

#include <cmath>
#include <new>

#include "controls/PaintButton.h"

using namespace engine;

JoystickButton::~JoystickButton() = default;

JoystickButton* JoystickButton::create(NineSliceSprite* background) {
  auto* button = new (std::nothrow) JoystickButton();
  if (!button) return nullptr;
  button->initWithLabelAndBackgroundSprite(nullptr, background);
  button->autorelease();
  return button;
}

Vec2 JoystickButton::locationFromTouch(const Touch& touch) const {
  return clampedLocationInBackground(getBackgroundSprite(), touch);
}

bool JoystickButton::steeringVelocity(Vec2 d, Vec2& velocity) {
  if (d.x == 0 && d.y == 0) return false;
  // The angle is folded into the first quadrant and the signs are put back afterwards: d = (-3, 4)
  // gives theta of about 0.927 and a velocity of (-1.8, 2.4).
  float theta = d.x == 0 ? float(M_PI / 2) : std::fabs(std::atan(d.y / d.x));
  float sx = d.x < 0 ? -1.0f : 1.0f;
  float sy = d.y < 0 ? -1.0f : 1.0f;
  velocity = Vec2(kSpeed * std::cos(theta) * sx, kSpeed * std::sin(theta) * sy);
  return std::isfinite(velocity.x) && std::isfinite(velocity.y);
}

void JoystickButton::onTouchEnded(Touch& touch) {
  m_pushed = false;
  setHighlighted(false);
  Node* parent = getParent();
  Vec2 t = parent ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
  if (!isTouchInside(touch)) return;
  Vec2 velocity;
  if (m_pBody && m_pBody->GetType() == b2_dynamicBody &&
      steeringVelocity(t - getPosition(), velocity)) {
    m_pBody->SetAwake(true);
    // Mass times the missing velocity, applied at the centre of mass, replaces the old velocity
    // instead of adding to it and leaves the spin unchanged.
    b2Vec2 change = b2Vec2(velocity.x, velocity.y) - m_pBody->GetLinearVelocity();
    m_pBody->ApplyLinearImpulse(m_pBody->GetMass() * change, m_pBody->GetWorldCenter(), true);
  }
  sendActionsForControlEvents(ControlEvent::TouchUpInside);
}
