#pragma once

#include <engine/Geometry.h>

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace shell {

// What the random-input driver can see of the screen: where the things worth
// poking are, in design points. Gathered from the scene tree each frame so the
// driver itself needs no engine and can be tested with made-up screens.
struct MonkeySight {
  struct Target {
    engine::Vec2 at;
    std::string image;  // the picture it is drawn from ("" for text)
  };
  std::vector<Target> controls;  // enabled, visible buttons, pads and sliders
  std::vector<Target> pictures;  // other visible nodes with a picture
  bool sliding = false;          // a screen change is still sliding in
};

MonkeySight lookAt(const engine::Scene* scene, bool sliding);

}  // namespace shell
