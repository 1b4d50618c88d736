#pragma once

#include <ostream>

namespace engine {

class Node;

// Prints a node and its visible-or-not subtree, one JSON object per line in
// draw order: id, parent, kind, image, frame, text, x, y, w, h, z, opacity,
// visible, enabled (controls), rotation. A control's own children (background,
// title) are not listed.
void dumpTree(const Node* root, std::ostream& out);

}  // namespace engine
