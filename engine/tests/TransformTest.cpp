/*
 * Checks node geometry against values worked out by hand: bounding boxes in the parent's space,
 * the direction of rotation, conversion to and from world space, and the default size of screens.
 * Nodes are built directly, and most are never attached to a scene, since their transforms need
 * only their own properties. Comparisons allow an error of 0.001, because rotation brings in
 * rounding.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class TransformTest : public EngineTest {};

void expectRectNear(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.minX(), want.minX(), 1e-3);
  EXPECT_NEAR(got.minY(), want.minY(), 1e-3);
  EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
  EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

void expectVecNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

struct BoxCase {
  const char* name;
  Size size;
  Vec2 position;
  Vec2 anchor;
  float rotation;
  float scaleX, scaleY;
  Rect expected;
};

// Size is scaled and turned about the anchor, and the box is the upright rectangle around the
// result. In the "scaled" row, 40x20 becomes 80x10 around (100, 50), so its corner is (60, 45).
// The eighth turn of a 10x10 square gives a side of 10 times the root of 2, about 14.1421.
TEST_F(TransformTest, BoundingBoxInParentSpace) {
  const BoxCase cases[] = {
      {"centred anchor", {40, 20}, {100, 50}, {0.5f, 0.5f}, 0, 1, 1, {80, 40, 40, 20}},
      {"corner anchor", {40, 20}, {100, 50}, {0, 0}, 0, 1, 1, {100, 50, 40, 20}},
      {"top right anchor", {40, 20}, {100, 50}, {1, 1}, 0, 1, 1, {60, 30, 40, 20}},
      {"scaled", {40, 20}, {100, 50}, {0.5f, 0.5f}, 0, 2, 0.5f, {60, 45, 80, 10}},
      {"quarter turn", {40, 20}, {100, 50}, {0.5f, 0.5f}, 90, 1, 1, {90, 30, 20, 40}},
      {"half turn about corner", {40, 20}, {0, 0}, {0, 0}, 180, 1, 1, {-40, -20, 40, 20}},
      {"eighth turn",
       {10, 10},
       {0, 0},
       {0.5f, 0.5f},
       45,
       1,
       1,
       {-7.0711f, -7.0711f, 14.1421f, 14.1421f}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    n->setContentSize(c.size);
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setRotation(c.rotation);
    n->setScaleX(c.scaleX);
    n->setScaleY(c.scaleY);
    expectRectNear(n->getBoundingBox(), c.expected);
  }
}

TEST_F(TransformTest, PositiveRotationTurnsClockwise) {
  // With y up, a point to the right of the anchor goes below it on a
  // clockwise quarter turn.
  Node* n = Node::create();
  // With no size the anchor adds no offset, so the result shows the rotation alone.
  n->setContentSize({0, 0});
  n->setRotation(90);
  expectVecNear(n->nodeToParentTransform().apply({10, 0}), {0, -10});
}

TEST_F(TransformTest, WorldTransformStopsAtTheScene) {
  Scene* scene = startScene();
  // If the scene's own position were counted, the y of 90 expected below would come out as 730.
  scene->setPosition(0, 640);  // as during a slide-in
  Node* outer = Node::create();
  outer->setContentSize({100, 100});
  outer->setPosition(200, 100);
  outer->setScale(2);
  Node* inner = Node::create();
  inner->setContentSize({10, 10});
  inner->setPosition(50, 50);
  outer->addChild(inner);
  scene->addChild(outer);

  // inner's (0,0) is (45,45) in outer, i.e. 200 + (45-50)*2 in the scene.
  expectVecNear(inner->convertToWorldSpace({0, 0}), {190, 90});
  expectVecNear(inner->convertToNodeSpace({190, 90}), {0, 0});
  // A point off both axes, so swapped coordinates or a missing offset would show in the round
  // trip.
  expectVecNear(inner->convertToNodeSpace(inner->convertToWorldSpace({3, 7})), {3, 7});
  expectVecNear(scene->convertToWorldSpace({5, 5}), {5, 5});
}

TEST_F(TransformTest, ScreensCoverTheDesignArea) {
  // Comes before the nodes are created, as they are given no size here and must take it from the
  // design area.
  Director::instance().getOpenGLView()->setDesignResolutionSize(800, 600,
                                                                ResolutionPolicy::ShowAll);
  // The casts give both list entries the same pointer type, without which the loop would not
  // compile.
  for (Node* n : {static_cast<Node*>(Scene::create()), static_cast<Node*>(Layer::create())}) {
    SCOPED_TRACE(n->kind());
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getContentSize(), Size(800, 600));
    expectRectNear(n->getBoundingBox(), Rect(0, 0, 800, 600));
  }
}

}  // namespace
