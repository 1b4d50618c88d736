#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

constexpr double kFrame = 1.0 / 60;

class ActionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FileUtils::instance().addSearchPath(scratch().string());
    writePng("hand.png", 64, 32);
    scene = startScene();
  }
  Sprite* handSprite(Animation** animation, float delay) {
    SpriteFrame* open = SpriteFrame::create("hand.png", Rect(0, 0, 32, 32));
    SpriteFrame* closed = SpriteFrame::create("hand.png", Rect(32, 0, 32, 32));
    *animation = Animation::create({open, closed}, delay);
    Sprite* s = Sprite::createWithSpriteFrame(open);
    scene->addChild(s);
    return s;
  }
  static int frameIndexOf(const Sprite* s) { return s->getTextureRect().origin.x == 0 ? 0 : 1; }
  Scene* scene = nullptr;
};

TEST_F(ActionTest, DelayThenInstantFadeShowsOnTheFrameTheDelayEnds) {
  Node* n = Node::create();
  n->setOpacity(0);
  scene->addChild(n);
  n->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(0)));
  runFrames(119, kFrame);
  EXPECT_EQ(n->getOpacity(), 0) << "1.983 s is not 2 s yet";
  runFrames(1, kFrame);
  EXPECT_EQ(n->getOpacity(), 255) << "120 frames of 1/60 s are 2 s";
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextAction) {
  Node* n = Node::create();
  scene->addChild(n);
  // 0.25 s frames: the move starts 0.15 s into the second frame.
  n->runAction(Sequence::create(DelayTime::create(0.35f), MoveTo::create(1, {100, 0})));
  runFrames(2, 0.25);
  EXPECT_NEAR(n->getPositionX(), 15, 0.01);
  runFrames(4, 0.25);
  EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(ActionTest, InstantActionsInARowAllCompleteInOneFrame) {
  Node* n = Node::create();
  scene->addChild(n);
  std::vector<int> calls;
  n->runAction(Sequence::create(
      CallFunc::create([&] { calls.push_back(1); }), CallFunc::create([&] { calls.push_back(2); }),
      DelayTime::create(0.1f), CallFunc::create([&] { calls.push_back(3); })));
  runFrames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  runFrames(4);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  runFrames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3})) << "the delay began at time 0: done on frame 6";
}

TEST_F(ActionTest, RepeatedAnimationAlternatesEveryDelay) {
  Animation* animation = nullptr;
  Sprite* hand = handSprite(&animation, 0.2f);
  hand->runAction(Repeat::create(Animate::create(animation), 0xffffffffu));
  EXPECT_EQ(frameIndexOf(hand), 0) << "frame 0 from the start";
  std::vector<int> changes;  // frame numbers at which the picture changed
  int shown = frameIndexOf(hand);
  for (int frame = 1; frame <= 60; ++frame) {
    runFrames(1, kFrame);
    if (frameIndexOf(hand) != shown) {
      shown = frameIndexOf(hand);
      changes.push_back(frame);
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{12, 24, 36, 48, 60}));
  EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(hand->frameName(), "hand.png");
}

TEST_F(ActionTest, AnimateLeavesTheLastFrameShown) {
  Animation* animation = nullptr;
  Sprite* hand = handSprite(&animation, 0.1f);
  hand->runAction(Animate::create(animation));
  runFrames(6, kFrame);
  EXPECT_EQ(frameIndexOf(hand), 1);
  runFrames(60, kFrame);
  EXPECT_EQ(frameIndexOf(hand), 1);
  EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatCountsRounds) {
  Node* n = Node::create();
  scene->addChild(n);
  int calls = 0;
  Repeat* r = Repeat::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 3);
  r->retain();
  n->runAction(r);
  runFrames(60, kFrame);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(r->timesDone(), 3u);
  EXPECT_TRUE(r->isDone());
  r->release();
}

TEST_F(ActionTest, RepeatOfInstantActionDoesOneRoundPerFrame) {
  Node* n = Node::create();
  scene->addChild(n);
  int calls = 0;
  n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0xffffffffu));
  runFrames(5);
  EXPECT_EQ(calls, 5);
  n->stopAllActions();
}

TEST_F(ActionTest, SpawnRunsSideBySideAndEndsWithTheLongest) {
  Node* n = Node::create();
  n->setOpacity(0);
  scene->addChild(n);
  int after = 0;
  n->runAction(Sequence::create(
      Spawn::create({FadeIn::create(0.5f), ScaleTo::create(1, 3), MoveTo::create(0.25f, {8, 8})}),
      CallFunc::create([&] { ++after; })));
  runFrames(30, kFrame);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_NEAR(n->getScaleX(), 2, 1e-3);
  EXPECT_NEAR(n->getScaleY(), 2, 1e-3);
  EXPECT_EQ(n->getPosition(), Vec2(8, 8));
  EXPECT_EQ(after, 0);
  runFrames(30, kFrame);
  EXPECT_FLOAT_EQ(n->getScale(), 3);
  EXPECT_EQ(after, 1);
}

// Members that end in the same frame leave different time over; the spawn
// hands on what its longest member leaves, the least of them.
TEST_F(ActionTest, SpawnHandsOnWhatItsLongestMemberLeavesOver) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(
      Sequence::create(Spawn::create({DelayTime::create(0.25f), DelayTime::create(0.375f)}),
                       MoveTo::create(1, {100, 0})));
  runFrames(1, 0.5);
  // 0.125 s of the move: 0.25 s would mean the shorter member's leftover.
  EXPECT_NEAR(n->getPosition().x, 12.5f, 1e-3);
}

TEST_F(ActionTest, FadeOutGoesToZero) {
  Node* n = Node::create();
  scene->addChild(n);
  n->runAction(FadeOut::create(0.5f));
  runFrames(15, kFrame);
  EXPECT_NEAR(n->getOpacity(), 128, 1);
  runFrames(15, kFrame);
  EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsNotRunning) {
  Node* n = Node::create();
  n->retain();
  n->runAction(MoveTo::create(0.1f, {10, 0}));
  runFrames(30);
  EXPECT_EQ(n->getPositionX(), 0);
  scene->addChild(n);
  runFrames(30);
  EXPECT_EQ(n->getPositionX(), 10);
  n->release();
}

TEST_F(ActionTest, ActionsMayStartAndStopOthersWhileStepping) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  Action* victim = nullptr;
  a->runAction(CallFunc::create([&] {
    b->stopAction(victim);
    a->runAction(MoveTo::create(0.5f, {50, 0}));
  }));
  victim = b->runAction(MoveTo::create(1, {100, 0}));
  runFrames(60);
  EXPECT_EQ(b->getPositionX(), 0) << "stopped before its first step";
  EXPECT_FLOAT_EQ(a->getPositionX(), 50);
}

}  // namespace
