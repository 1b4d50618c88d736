// The engine-side checks the random player runs after every frame: each
// broken kind of number is caught wherever in the tree it sits.
#include "MonkeyChecks.h"

#include <engine/Node.h>
#include <engine/Ref.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using engine::Node;
using engine::Vec2;

// Both are needed: NaN fails every ordered comparison, so a plain range check can miss it, while
// infinity equals itself and slips past an x != x check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
  const char* name;
  std::function<void(Node&)> breakIt;
  const char* expected;  // "" when the tree is healthy
};

TEST(MonkeyChecks, CatchesEveryNumberThatIsNotFiniteAtAnyDepth) {
  // 3e38 is just below the largest float, about 3.4e38, so a check that doubled or squared it
  // first would overflow and report a healthy node.
  const Case cases[] = {
      {"healthy", [](Node&) {}, ""},
      {"huge but finite", [](Node& n) { n.setPosition(3e38f, -3e38f); }, ""},
      {"position x NaN", [](Node& n) { n.setPosition(kNaN, 1); }, "position is not finite"},
      {"position y infinite", [](Node& n) { n.setPosition(1, -kInf); }, "position is not finite"},
      {"rotation NaN", [](Node& n) { n.setRotation(kNaN); }, "rotation is not finite"},
      {"scale x infinite", [](Node& n) { n.setScaleX(kInf); }, "scale is not finite"},
      {"scale y NaN", [](Node& n) { n.setScaleY(kNaN); }, "scale is not finite"},
      {"anchor NaN", [](Node& n) { n.setAnchorPoint(Vec2(0.5f, kNaN)); },
       "anchor point is not finite"},
      {"size infinite",
       [](Node& n) {
         n.setContentSize({kInf, 2});
       },
       "size is not finite"},
  };
  for (const Case& c : cases) {
    // Depth 0 breaks the root itself; at depth 2 the broken node is the second child of the root's
    // second child, out of reach of a walk that follows first children only.
    for (int depth = 0; depth < 3; ++depth) {
      SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
      Node* root = Node::create();
      Node* at = root;
      for (int d = 0; d < depth; ++d) {
        Node* child = Node::create();
        at->addChild(Node::create());  // a healthy sibling before it
        at->addChild(child);
        at = child;
      }
      c.breakIt(*at);
      const std::string why = shell::checkNodeTree(root);
      // A healthy tree must give exactly "", while a broken one may add other text around the
      // expected words.
      if (*c.expected == '\0')
        EXPECT_EQ(why, "");
      else
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
      engine::drainReleasePool();
    }
  }
}

// A null root must give the same empty answer as a healthy tree.
TEST(MonkeyChecks, NoTreeIsAHealthyTree) { EXPECT_EQ(shell::checkNodeTree(nullptr), ""); }

}  // namespace
