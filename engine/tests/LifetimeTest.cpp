/*
 * Checks when reference-counted objects are really deleted, above all when a callback removes the
 * node, timer or action it is running for. An object whose count reaches zero is parked in the
 * release pool and deleted at a later drain, unless it has been retained again by then. Most tests
 * put a node that reports its own deletion into a scene, run some frames, and compare what holds
 * inside the callback with what holds after the frames.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class LifetimeTest : public EngineTest {};

// Sets a flag when deleted.
class Watched : public Node {
 public:
  static Watched* create(bool* deleted) {
    auto* n = new Watched(deleted);
    n->autorelease();
    return n;
  }
  // The flag is the caller's, so it must outlive the node; the tests declare it as a local before
  // creating the node.
  ~Watched() override { *m_deleted = true; }

 private:
  explicit Watched(bool* d) : m_deleted(d) {}
  bool* m_deleted;
};

TEST_F(LifetimeTest, DeletionWaitsForTheSafePoint) {
  bool deleted = false;
  Watched* n = Watched::create(&deleted);
  n->retain();
  drainReleasePool();
  // Creation gives one count and retain() a second; the drain takes back the one given to
  // autorelease(), which leaves 1.
  EXPECT_EQ(n->referenceCount(), 1);
  n->release();
  EXPECT_FALSE(deleted) << "parked, not deleted";
  EXPECT_EQ(pendingReleaseCount(), 1u);
  drainReleasePool();
  EXPECT_TRUE(deleted);
}

TEST_F(LifetimeTest, AnObjectRetainedAgainAfterParkingSurvives) {
  bool deleted = false;
  Node* holder = Node::create();
  holder->retain();
  Watched* n = Watched::create(&deleted);
  holder->addChild(n);
  n->retain();
  holder->removeChild(n);
  n->release();  // count 0: parked
  n->retain();   // revived from inside the same frame
  holder->addChild(n);
  // Gives back the test's own count. The holder's count from addChild() remains, so the drain
  // finds a parked object that is in use again and must keep it.
  n->release();
  drainReleasePool();
  EXPECT_FALSE(deleted);
  // Deleting the holder releases its child too, so a single drain has to get through both.
  holder->release();
  drainReleasePool();
  EXPECT_TRUE(deleted);
}

TEST_F(LifetimeTest, ButtonHandlerTearsDownItsOwnLayerAndReplacesTheScene) {
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("button.png", 53, 53);
  Scene* first = startScene();
  Layer* layer = Layer::create();
  first->addChild(layer);
  ControlButton* button = ControlButton::create(NineSliceSprite::create("button.png"));
  button->setPosition(100, 100);
  layer->addChild(button);

  bool layerDeleted = false;
  Watched* marker = Watched::create(&layerDeleted);
  layer->addChild(marker);
  Scene* second = Scene::create();
  int calls = 0;
  // The handler captures locals by reference, which holds because it runs inside runFrames()
  // below, while they are still in scope.
  button->addTargetWithActionForControlEvents(
      [&](Ref* sender, ControlEvent) {
        ++calls;
        layer->removeFromParent();
        Director::instance().replaceScene(second);
        // Everything torn down above is still usable until the handler returns.
        auto* self = static_cast<ControlButton*>(sender);
        EXPECT_FALSE(self->isRunning());
        // Only the layer was detached from its scene; the button is still the layer's child, so
        // its parent pointer must stay valid.
        EXPECT_EQ(self->getParent(), layer);
        EXPECT_FALSE(layerDeleted);
      },
      ControlEvent::TouchUpInside);
  button->addTargetWithActionForControlEvents([&](Ref*, ControlEvent) { ++calls; },
                                              ControlEvent::TouchUpInside);

  TouchDispatcher& touches = TouchDispatcher::instance();
  touches.queue(0, TouchPhase::Began, {100, 100});
  touches.queue(0, TouchPhase::Ended, {100, 100});
  runFrames(1);
  EXPECT_EQ(calls, 2) << "handlers copied before the first ran";
  EXPECT_EQ(Director::instance().getRunningScene(), second);
  EXPECT_TRUE(layerDeleted);
  EXPECT_EQ(touches.activeTouches(), 0u);
}

TEST_F(LifetimeTest, TimerUnschedulesItself) {
  Scene* scene = startScene();
  int fired = 0;
  scene->schedule(
      [&](float) {
        ++fired;
        scene->unschedule("once");
      },
      "once", 0.1f);
  runFrames(60);
  EXPECT_EQ(fired, 1);
  // The callback removes the very timer that is firing, so the scheduler must cope with its entry
  // going away during the call.
  EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(LifetimeTest, TimerRemovesItsOwnNode) {
  Scene* scene = startScene();
  bool deleted = false;
  Watched* node = Watched::create(&deleted);
  scene->addChild(node);
  int fired = 0;
  node->schedule(
      [&](float) {
        ++fired;
        node->removeFromParent();
        EXPECT_FALSE(deleted);
        EXPECT_FALSE(node->isScheduled("bye"));
      },
      "bye", 0);
  runFrames(3);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(deleted);
}

TEST_F(LifetimeTest, ActionCallbackRemovesItsOwnNode) {
  Scene* scene = startScene();
  bool deleted = false;
  Watched* node = Watched::create(&deleted);
  scene->addChild(node);
  int after = 0;
  node->runAction(Sequence::create(DelayTime::create(0.05f),
                                   CallFunc::create([&] { node->removeFromParent(); }),
                                   CallFunc::create([&] { ++after; })));
  runFrames(10);
  EXPECT_TRUE(deleted);
  // Removing the node stops its actions while the sequence is between steps, so the third step
  // must not start.
  EXPECT_EQ(after, 0) << "a stopped sequence goes no further";
}

}  // namespace
