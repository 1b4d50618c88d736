/*
 * Checks the node tree: the order of children, who owns them, and how running state, visibility
 * and opacity pass from parent to child. Most tests build a small tree by hand and read its state
 * back directly. Enter and exit order is seen through a node that writes to a shared log, and draw
 * order through the quads a recording renderer receives. Nodes come back from create()
 * autoreleased, so a test that drains the pool must first retain what no parent holds.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingRenderer;

namespace {

class SceneGraphTest : public EngineTest {};

// Records enter and exit calls in order.
class TracingNode : public Node {
 public:
  static TracingNode* create(std::string name, std::vector<std::string>* log) {
    auto* n = new TracingNode(std::move(name), log);
    n->autorelease();
    return n;
  }
  void onEnter() override {
    // Logged before the base call, because the base call is what enters the children; the log then
    // shows a parent ahead of its children. Exit works the same way.
    log->push_back("enter " + name);
    Node::onEnter();
  }
  void onExit() override {
    log->push_back("exit " + name);
    Node::onExit();
  }
  std::string name;
  // Shared by all nodes of one test and not owned, so it must outlive them.
  std::vector<std::string>* log;

 private:
  TracingNode(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
};

std::vector<int> tagsOf(const Node* parent) {
  std::vector<int> tags;
  for (const Node* c : parent->getChildren()) tags.push_back(c->getTag());
  return tags;
}

TEST_F(SceneGraphTest, ChildrenSortByZThenArrival) {
  Node* parent = Node::create();
  // The second argument is the z order and the third the tag. Tags count up in order of arrival,
  // so the expected lists can be read as arrival numbers: z -1 gives 4, z 0 gives 2 and 5, z 2
  // gives 1 and 3.
  parent->addChild(Node::create(), 2, 1);
  parent->addChild(Node::create(), 0, 2);
  parent->addChild(Node::create(), 2, 3);
  parent->addChild(Node::create(), -1, 4);
  parent->addChild(Node::create(), 0, 5);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 2, 5, 1, 3}));

  // Re-setting a z keeps the node's original arrival among equals.
  parent->getChildByTag(2)->setLocalZOrder(2);
  // Tag 2 joins 1 and 3 at z 2 and lands between them, since it arrived second; appending it at
  // the end would give 1, 3, 2.
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 5, 1, 2, 3}));
  parent->getChildByTag(1)->setLocalZOrder(0);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 1, 5, 2, 3}));
  parent->getChildByTag(1)->setLocalZOrder(2);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 5, 1, 2, 3}));
}

TEST_F(SceneGraphTest, AddRetainsAndRemoveReleases) {
  Node* parent = Node::create();
  // Without this the drain below would delete the parent, and the child with it.
  parent->retain();
  Node* child = Node::create();
  parent->addChild(child);
  drainReleasePool();
  // Creation and addChild() gave two counts and the drain took one, so what is left is the
  // parent's.
  EXPECT_EQ(child->referenceCount(), 1);
  EXPECT_EQ(child->getParent(), parent);
  // Keeps the child readable after removal, which drops the parent's count and clears the parent
  // pointer.
  child->retain();
  parent->removeChild(child);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->referenceCount(), 1);
  EXPECT_TRUE(parent->getChildren().empty());
  child->release();
  parent->release();
}

TEST_F(SceneGraphTest, EnterAndExitReachTheWholeSubtree) {
  std::vector<std::string> log;
  Scene* scene = startScene();
  TracingNode* a = TracingNode::create("a", &log);
  a->addChild(TracingNode::create("a1", &log));
  EXPECT_TRUE(log.empty()) << "a detached parent does not enter its children";
  scene->addChild(a);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter a1"}));
  EXPECT_TRUE(a->getChildren()[0]->isRunning());

  log.clear();
  a->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit a1"}));
  EXPECT_FALSE(a->isRunning());
}

TEST_F(SceneGraphTest, RemovingWithCleanupStopsTheSubtreesActionsAndTimers) {
  Scene* scene = startScene();
  for (bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(DelayTime::create(10));
    child->schedule([](float) {}, "tick", 1);
    // The removed parent would otherwise have no owner; holding it also holds the child whose
    // actions and timers are read next.
    parent->retain();
    parent->removeFromParentAndCleanup(cleanup);
    // The child itself was not removed, only its parent, so these lines show that cleanup goes
    // down the whole subtree. Without cleanup the action and the timer stay, ready for the node to
    // be added again.
    EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
    EXPECT_EQ(child->isScheduled("tick"), !cleanup);
    parent->release();
  }
}

TEST_F(SceneGraphTest, VisibilityInTree) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  EXPECT_TRUE(leaf->isVisibleInTree());
  mid->setVisible(false);
  EXPECT_FALSE(leaf->isVisibleInTree());
  EXPECT_TRUE(root->isVisibleInTree());
  // The node's own flag is untouched; only the answer that takes the ancestors into account
  // changes.
  EXPECT_TRUE(leaf->isVisible());
}

TEST_F(SceneGraphTest, DrawOrderAndOpacityCascade) {
  RecordingRenderer renderer;
  setCurrentRenderer(&renderer);
  writePng("a.png", 4, 4);
  FileUtils::instance().addSearchPath(scratch().string());

  Scene* scene = startScene();
  Node* plain = Node::create();
  plain->setOpacity(128);
  Node* fading = Node::create();
  fading->setOpacity(128);
  fading->setCascadeOpacityEnabled(true);
  Node* hidden = Node::create();
  hidden->setVisible(false);
  scene->addChild(plain, 1);
  scene->addChild(fading, 0);
  scene->addChild(hidden, 2);

  Sprite* underPlain = Sprite::create("a.png");
  underPlain->setOpacity(200);
  plain->addChild(underPlain);
  Sprite* underFading = Sprite::create("a.png");
  underFading->setOpacity(200);
  fading->addChild(underFading);
  Sprite* fadingSelf = Sprite::create("a.png");
  fadingSelf->setOpacity(128);
  fadingSelf->setCascadeOpacityEnabled(true);
  // At z -1 it is drawn before its sibling, which was added first, so it is quad 0.
  fading->addChild(fadingSelf, -1);
  hidden->addChild(Sprite::create("a.png"));

  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 3u) << "the hidden subtree draws nothing";
  // Scene order: fading (z 0) with its two sprites, then plain (z 1).
  EXPECT_EQ(renderer.quads[0].color.a, 128 * 128 / 255);
  // Opacities multiply in integers: 200 * 128 / 255 = 100, and for quad 0 128 * 128 / 255 = 64.
  // Quad 0 takes its parent's opacity once; its own cascade flag would matter only for children of
  // its own.
  EXPECT_EQ(renderer.quads[1].color.a, 200 * 128 / 255);
  EXPECT_EQ(renderer.quads[2].color.a, 200) << "no cascade: own opacity only";
}

}  // namespace
