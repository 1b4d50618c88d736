/*
 * Drives actions through whole engine frames and checks what they leave on their nodes: position,
 * opacity, scale, picture and how many still run. The tests hang nodes in the scene that SetUp
 * starts, give them actions and then run frames. Many expectations sit on the exact frame where an
 * action ends, so changing a duration or a frame length moves them. Looping animations are also
 * compared, step by step, with a small model that works out the picture anew each time.
 */
#include "EngineTestSupport.h"

#include <algorithm>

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
  // Cuts the 64x32 sheet into two halves, open at x 0 and closed at x 32, and hands the animation
  // back through the pointer. frameIndexOf tells them apart by that x alone.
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
  // Two frames make 0.5 s; less the 0.35 s delay, 0.15 s of the move is done, so 15 of 100.
  // Waiting for the next frame would leave 0.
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
  // The first frame makes both calls and starts the delay, which already counts that frame's 1/60
  // s. Five frames give 5/60 s, short of 0.1 s; the sixth ends it.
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
  // One round lasts 0.4 s, or 24 frames: the picture turns to 1 on frame 12 and back to 0 on frame
  // 24, when the next round opens.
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
  // The animation ends at 0.2 s, on frame 12; running far past that shows that the first picture
  // is not put back.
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
  // The action has ended by the time it is questioned, so the test holds its own reference until
  // then.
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
  // A round takes no time, so going straight on to the next would never leave the frame. One round
  // per frame is what keeps this from hanging.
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
  // At 0.5 s the move and the fade are over but the scale is only half way from 1 to 3. The
  // sequence has to wait for it, so the call comes at frame 60.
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
  // Outside the scene nothing else holds the node, and it would be freed at the end of the first
  // frame.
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
  // Runs in the middle of stepping: it removes an action not yet reached in this frame and adds
  // one to the node being stepped. `victim` is captured by reference because it is only set below,
  // before the first frame.
  a->runAction(CallFunc::create([&] {
    b->stopAction(victim);
    a->runAction(MoveTo::create(0.5f, {50, 0}));
  }));
  victim = b->runAction(MoveTo::create(1, {100, 0}));
  runFrames(60);
  EXPECT_EQ(b->getPositionX(), 0) << "stopped before its first step";
  EXPECT_FLOAT_EQ(a->getPositionX(), 50);
}

// What a looping animation shows after each step, worked out the long way:
// every step of the repeat and of its animation, every update, as the
// actions have always computed them.
class LoopedAnimationModel {
 public:
  LoopedAnimationModel(int frames, float delay, unsigned loops)
      : m_frames(frames), m_units(long(frames) * long(loops)), m_delay(delay) {
    // Multiplied in float and only then widened: the rounding decides on which step a round ends,
    // so doing this in double could shift it.
    m_duration = double(delay * float(frames) * float(loops));
    update(0);
  }
  // Returns the picture shown after the step. Time beyond the end of a round is carried into the
  // next: in a 0.4 s round, 0.252 s plus 0.25 s leaves 0.102 s, which is picture 0 again.
  int step(double dt) {
    for (;;) {
      m_elapsed += dt;
      if (m_elapsed + kEpsilon < m_duration) {
        update(float(m_elapsed / m_duration));
        return m_shown;
      }
      // A round may end up to kEpsilon early, which would otherwise make the time left over
      // negative.
      dt = std::max(0.0, m_elapsed - m_duration);
      update(1);
      // Has to come before update(0), which reads m_elapsed to find the picture.
      m_elapsed = 0;  // the next round
      update(0);
    }
  }

 private:
  static constexpr double kEpsilon = 1e-6;
  void update(float t) {
    long unit = m_units - 1;
    // The epsilon keeps summed frame times from falling just short of a boundary: twelve steps of
    // 1/60 s against 0.2f, which is slightly above 0.2, still give unit 1. Units count through all
    // loops, so with 3 pictures unit 7 shows picture 1.
    if (t < 1) unit = std::min(m_units - 1, long((m_elapsed + kEpsilon) / m_delay));
    m_shown = int(unit % m_frames);
  }
  int m_frames;
  long m_units;
  double m_delay;
  double m_duration = 0;
  double m_elapsed = 0;
  int m_shown = 0;
};

TEST_F(ActionTest, LoopedAnimationsChangePictureOnTheExactStep) {
  // Most steps of an animation show the picture of the step before; the
  // ones that change it must be the very same as when every step worked
  // the picture out.
  struct Case {
    int frames;
    float delay;
    unsigned loops;
    std::vector<double> steps;  // repeated in turn
  };
  // Covers delays that are not whole frames, a change on every step (4 pictures of 1/60 s), steps
  // that skip pictures (0.02 s against 1/30 s), loops within a round, and uneven steps including
  // zero.
  const Case cases[] = {
      {2, 0.03f, 1, {1.0 / 60}},        {6, 0.03f, 1, {1.0 / 60}},
      {12, 0.03f, 1, {1.0 / 60}},       {10, 0.02f, 1, {1.0 / 60}},
      {13, 0.02f, 1, {1.0 / 30}},       {4, 1.0f / 60, 1, {1.0 / 60}},
      {3, 0.05f, 3, {1.0 / 60}},        {5, 0.1f, 2, {0.016, 0.017, 0.0175}},
      {2, 0.2f, 1, {0.001, 0.25, 0.0}}, {8, 0.03f, 1, {1.0 / 120, 1.0 / 60, 0.01}},
  };
  // Thirteen is the largest picture count below. Each picture is 8 wide, so x divided by 8 gives
  // its index.
  const int width = 8 * 13;
  writePng("strip.png", width, 8);
  for (const Case& c : cases) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < c.frames; ++i)
      frames.push_back(SpriteFrame::create("strip.png", Rect(float(8 * i), 0, 8, 8)));
    Animation* animation = Animation::create(frames, c.delay, c.loops);
    Sprite* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    sprite->runAction(Repeat::create(Animate::create(animation), 0xffffffffu));
    LoopedAnimationModel model(c.frames, c.delay, c.loops);
    for (int step = 0; step < 600; ++step) {
      const double dt = c.steps[std::size_t(step) % c.steps.size()];
      runFrames(1, dt);
      const int expected = model.step(dt);
      ASSERT_EQ(int(sprite->getTextureRect().origin.x) / 8, expected)
          << c.frames << " pictures of " << c.delay << " s, " << c.loops << " loops, step " << step;
    }
    sprite->removeFromParentAndCleanup(true);
  }
}

}  // namespace
