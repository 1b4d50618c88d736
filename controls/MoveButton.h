#pragma once

#include <engine/Control.h>

#include <string>

class ControlHost;

// A picture the player drags. Every accepted move is reported to the layer's
// onMoveButton; letting go sends the usual touch-up events.
class MoveButton : public engine::ControlButton {
 public:
  static ControlHost* m_pWorld;

  static MoveButton* create(const std::string& image, engine::Vec2 position, int z);
  static MoveButton* create(const std::string& image, engine::Rect rect, engine::Vec2 position,
                            int z);
  ~MoveButton() override;

  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;

 protected:
  MoveButton() = default;

 private:
  static MoveButton* finishCreate(MoveButton* button, engine::Vec2 position, int z);
};
