#pragma once

#include <engine/Control.h>

class HelloWorld;
class b2Body;

// The flying levels' pad. Each tap released on it sets the steered body's
// velocity to kSpeed metres per second, pointing from the pad's centre to the
// release point; between taps only the physics moves the body.
class JoystickButton : public engine::ControlButton {
 public:
  static constexpr float kSpeed = 3.0f;

  static JoystickButton* create(engine::NineSliceSprite* background);
  ~JoystickButton() override;

  void setB2Body(b2Body* body) { m_pBody = body; }
  b2Body* getB2Body() const { return m_pBody; }
  void setWorld(HelloWorld* world) { m_pScene = world; }
  HelloWorld* getWorld() const { return m_pScene; }
  engine::Vec2 locationFromTouch(const engine::Touch& touch) const;

  void onTouchEnded(engine::Touch& touch) override;

  // The velocity a release at offset d from the centre asks for; false when d
  // has no direction (a release exactly on the centre).
  static bool steeringVelocity(engine::Vec2 d, engine::Vec2& velocity);

 protected:
  JoystickButton() = default;

 private:
  b2Body* m_pBody = nullptr;
  HelloWorld* m_pScene = nullptr;
};
