#pragma once

#include <string>

namespace engine {
class Node;
}

namespace shell {

// The random-input driver's checks of the engine side of a screen, run after
// every frame: every node's position, rotation and scale are finite, every
// child names its parent as its parent, and no node is reachable twice.
// Returns "" or the first failed check.
std::string checkNodeTree(const engine::Node* root);

}  // namespace shell
