/*
 * Walks a scene tree depth first and turns the first broken node into a one-line message, with an
 * empty string meaning no fault. Each node reached goes into a set shared by the whole walk, then
 * has its numbers tested, and only then are its children visited, so a tree that loops back on
 * itself still ends the walk.
 */
#include "MonkeyChecks.h"

#include <engine/Node.h>

#include <cmath>
#include <unordered_set>

namespace shell {

namespace {

std::string name(const engine::Node* node) {
  std::string image = node->imageName();
  std::string text = node->text();
  std::string out = node->kind();
  if (!image.empty()) out += " " + image;
  if (!text.empty()) out += " '" + text + "'";
  return out;
}

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A NaN or an infinity in either coordinate fails; sizes and scales may be zero or negative.
std::string checkNode(const engine::Node* node) {
  if (!finite(node->getPosition())) return "position is not finite";
  if (!std::isfinite(node->getRotation())) return "rotation is not finite";
  if (!std::isfinite(node->getScaleX()) || !std::isfinite(node->getScaleY()))
    return "scale is not finite";
  if (!finite(node->getAnchorPoint())) return "anchor point is not finite";
  const engine::Size s = node->getContentSize();
  if (!std::isfinite(s.width) || !std::isfinite(s.height)) return "size is not finite";
  return {};
}

std::string walk(const engine::Node* node, std::unordered_set<const engine::Node*>& seen) {
  if (!seen.insert(node).second) return name(node) + " is in the tree twice";
  if (std::string why = checkNode(node); !why.empty()) return name(node) + ": " + why;
  for (const engine::Node* child : node->getChildren()) {
    if (child->getParent() != node)
      return name(child) + " is a child of " + name(node) + " but names another parent";
    if (std::string why = walk(child, seen); !why.empty()) return why;
  }
  return {};
}

}  // namespace

// A null root passes as a tree without nodes.
std::string checkNodeTree(const engine::Node* root) {
  if (!root) return {};
  std::unordered_set<const engine::Node*> seen;
  return walk(root, seen);
}

}  // namespace shell
