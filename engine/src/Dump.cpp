/*
 * Writes a node tree as text, one JSON object per line, each parent before its children. The walk
 * is depth first and shares one counter by reference, so ids stay unique over the whole tree, and
 * each line names its parent's id, with 0 standing for the root's missing parent.
 */
#include <engine/Control.h>
#include <engine/Dump.h>
#include <engine/Node.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

namespace {

void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  // Unsigned, because bytes of UTF-8 text above 0x7f could be negative as plain char and would
  // then pass the test for control characters below.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

void appendFixed(std::string& out, float v) {
  // JSON has no way to write NaN or infinity as a number.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // Rounding must not print "-0.00" for values that are zero on screen.
  if (std::fabs(v) < 0.005f) v = 0;
  // The largest float has 39 digits before the point; with sign, point, two decimals and
  // terminator that makes 44 characters.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  out += buf;
}

void dumpNode(const Node* node, int parentId, int& nextId, std::ostream& out) {
  // Taken before the children are visited: the root is 1, its first child 2, that child's own
  // child 3, and the root's second child 4.
  const int id = nextId++;
  const Vec2 p = node->getPosition();
  const Size s = node->getContentSize();
  std::string line = "{\"id\":" + std::to_string(id) + ",\"parent\":" + std::to_string(parentId);
  line += ",\"kind\":";
  appendJsonString(line, node->kind());
  line += ",\"image\":";
  appendJsonString(line, node->imageName());
  line += ",\"frame\":";
  appendJsonString(line, node->frameName());
  line += ",\"text\":";
  appendJsonString(line, node->text());
  line += ",\"x\":";
  appendFixed(line, p.x);
  line += ",\"y\":";
  appendFixed(line, p.y);
  line += ",\"w\":";
  appendFixed(line, s.width);
  line += ",\"h\":";
  appendFixed(line, s.height);
  line += ",\"z\":" + std::to_string(node->getLocalZOrder());
  line += ",\"opacity\":" + std::to_string(int(node->getOpacity()));
  line += node->isVisible() ? ",\"visible\":true" : ",\"visible\":false";
  const auto* control = dynamic_cast<const Control*>(node);
  // Only controls get this key, so a reader of the dump must accept lines without it.
  if (node->isControl() && control)
    line += control->isEnabled() ? ",\"enabled\":true" : ",\"enabled\":false";
  line += ",\"rotation\":";
  appendFixed(line, node->getRotation());
  line += "}\n";
  out << line;
  // A control is one thing to the player; its parts are its own business.
  if (node->isControl()) return;
  for (const Node* child : node->getChildren()) dumpNode(child, id, nextId, out);
}

}  // namespace

void dumpTree(const Node* root, std::ostream& out) {
  if (!root) return;
  int nextId = 1;
  dumpNode(root, 0, nextId, out);
}

}  // namespace engine
