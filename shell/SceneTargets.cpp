/*
 * Turns a script's @ target into a point to aim at. For an image, a depth-first walk gathers the
 * visible nodes that show it, the index picks one, and the centre of its box is converted to world
 * space. The hero's position comes from the game through a function pointer instead. On failure
 * `at` is left alone and `why` holds the reason.
 */
#include "SceneTargets.h"

#include <vector>

namespace shell {

namespace {

bool showsImage(const engine::Node& node, const std::string& image) {
  for (const std::string& name : {node.imageName(), node.frameName()}) {
    if (name == image) return true;
    // A longer name matches only where a slash comes before the image: "brick.png" fits
    // "tiles/brick.png" but not "redbrick.png".
    if (name.size() > image.size() &&
        name.compare(name.size() - image.size(), image.size(), image) == 0 &&
        name[name.size() - image.size() - 1] == '/')
      return true;
  }
  return false;
}

// Draw order: a node, then its children in their order.
void collect(engine::Node* node, const std::string& image, std::vector<engine::Node*>& out) {
  // Returning here skips the children too, so nothing below a hidden or fully transparent node is
  // counted.
  if (!node->isVisible() || node->getOpacity() == 0) return;
  if (showsImage(*node, image)) out.push_back(node);
  // A control is one thing on screen: its background is not counted apart.
  if (node->isControl()) return;
  for (engine::Node* child : node->getChildren()) collect(child, image, out);
}

}  // namespace

bool findImageTarget(engine::Node* root, const std::string& image, int index, engine::Vec2& at,
                     std::string& why) {
  std::vector<engine::Node*> found;
  if (root) collect(root, image, found);
  if (found.empty()) {
    why = "nothing on the screen shows " + image;
    return false;
  }
  if (index > int(found.size())) {
    why = "only " + std::to_string(found.size()) + " visible " + image + " on the screen";
    return false;
  }
  // With three matches, 1 gives the first, and both 3 and 0 give the last.
  engine::Node* node = index == 0 ? found.back() : found[std::size_t(index - 1)];
  const engine::Rect box = node->getBoundingBox();
  const engine::Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
  // The bounding box is in the parent's coordinates, so it is the parent that converts the centre.
  at = node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
  return true;
}

bool locateTarget(engine::Node* root, const Command& cmd, rookwarden_hero_point_fn heroPoint,
                  engine::Vec2& at, std::string& why) {
  if (cmd.target != "hero") return findImageTarget(root, cmd.target, cmd.targetIndex, at, why);
  float xy[2] = {0, 0};
  if (!heroPoint) {
    why = "the game library cannot say where the hero is";
    return false;
  }
  if (!heroPoint(xy)) {
    why = "no hero to tap on this screen";
    return false;
  }
  at = engine::Vec2(xy[0], xy[1]);
  return true;
}

}  // namespace shell
