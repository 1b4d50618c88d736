#include "MonkeySight.h"

#include <engine/Control.h>
#include <engine/Node.h>

namespace shell {

namespace {

void look(const engine::Node* node, MonkeySight& sight) {
  if (!node->isVisible()) return;
  const engine::Size s = node->getContentSize();
  const engine::Vec2 centre = node->convertToWorldSpace({s.width / 2, s.height / 2});
  if (node->isControl()) {
    // A control takes touches even while faded out (the outcome dialog's
    // button does), and its background and title are part of it, not
    // targets of their own.
    if (static_cast<const engine::Control*>(node)->isEnabled())
      sight.controls.push_back({centre, node->imageName()});
    return;
  }
  if (node->getOpacity() != 0 && !node->imageName().empty())
    sight.pictures.push_back({centre, node->imageName()});
  for (const engine::Node* child : node->getChildren()) look(child, sight);
}

}  // namespace

MonkeySight lookAt(const engine::Scene* scene, bool sliding) {
  MonkeySight sight;
  sight.sliding = sliding;
  if (scene) look(scene, sight);
  return sight;
}

}  // namespace shell
