#pragma once

namespace engine {
class Node;
}
class MoveButton;

// What the game's controls need of the layer that holds them: somewhere to
// put themselves when they are made, and someone to tell when a dragged
// control has moved. The layer (HelloWorld) is one; the controls know no more
// of it than this.
class ControlHost {
 public:
  virtual void addControl(engine::Node* control) = 0;
  virtual void onMoveButton(MoveButton* button) = 0;

 protected:
  ~ControlHost() = default;
};
