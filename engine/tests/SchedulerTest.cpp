/*
 * Checks on which frames timers fire, how often, and with what dt. The fixture starts a scene
 * because timers advance only on running nodes; tests schedule callbacks under string keys, push
 * time forward with runFrames(), and count the firings or note their frames. Rates, delays,
 * repeats and the cap after a stall come first, then callbacks that change the schedule while it
 * is running. The last part covers idle timers, which call nothing but must keep the rhythm of a
 * timer that was never idle, and so are compared with a reference timer run beside them.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

constexpr double kFrame = 1.0 / 60;

class SchedulerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
  }
  Scene* scene = nullptr;
};

struct RateCase {
  float interval;
  int frames;
  double dt;
  int expected;
};

TEST_F(SchedulerTest, FiresOncePerIntervalWhateverTheFrameRate) {
  // Expected counts are the time passed divided by the interval: 60 frames of 1/60 s make 1 s, so
  // 0.01 gives 100 firings, more than one in some frames. Interval 0 means once a frame, hence 7
  // in 7 frames.
  const RateCase cases[] = {
      {0.01f, 60, kFrame, 100},  // faster than the frame rate: catches up
      {0.1f, 60, kFrame, 10},    // 0.1f is a bit more than 0.1
      {1.0f / 60, 60, kFrame, 60}, {0.5f, 100, 0.01, 2}, {0, 7, kFrame, 7},  // every frame
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.interval);
    int fired = 0;
    std::vector<float> dts;
    scene->schedule(
        [&](float dt) {
          ++fired;
          dts.push_back(dt);
        },
        "tick", c.interval);
    runFrames(c.frames, c.dt);
    EXPECT_EQ(fired, c.expected);
    // A catching-up timer passes its interval to each call, not the frame's time, so the dts add
    // up to the time covered. With interval 0 the frame's own dt is passed.
    const float wantDt = c.interval > 0 ? c.interval : float(c.dt);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, wantDt);
    // The next case uses the same key, and scheduling a key that exists would keep the old
    // callback.
    scene->unschedule("tick");
  }
}

TEST_F(SchedulerTest, DelayComesBeforeTheFirstFiring) {
  std::vector<uint64_t> firedAt;
  scene->schedule([&](float) { firedAt.push_back(Director::instance().frameCount()); }, "t", 0.5f,
                  Node::kRepeatForever, 1.0f);
  runFrames(120, kFrame);
  // frameCount() counts finished frames, so frame k fires with count k-1.
  EXPECT_EQ(firedAt, (std::vector<uint64_t>{59, 89, 119}));
}

TEST_F(SchedulerTest, RepeatCountsExtraFirings) {
  int fired = 0;
  // A repeat of 2 means two firings after the first, so three in all, after which the timer
  // removes itself.
  scene->schedule([&](float) { ++fired; }, "three", 0.1f, 2);
  runFrames(120, kFrame);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(scene->isScheduled("three"));

  int once = 0;
  scene->scheduleOnce([&](float) { ++once; }, "once", 0.25f);
  // 0.25 s is 15 frames, so 14 frames are just short of it and the next one fires.
  runFrames(14, kFrame);
  EXPECT_EQ(once, 0);
  runFrames(1, kFrame);
  EXPECT_EQ(once, 1);
  runFrames(60, kFrame);
  EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, CatchUpIsCappedAfterAStall) {
  int fired = 0;
  scene->schedule([&](float) { ++fired; }, "fast", 0.01f);
  runFrames(1, 10.0);
  // 10 s would owe 1000 firings of 0.01 s, far beyond the cap.
  EXPECT_EQ(fired, Scheduler::kMaxCatchUp);
  fired = 0;
  runFrames(1, 0.05);
  // 0.05 s owes 5 firings, and a fraction of an interval left from before can add one more.
  // Carrying the excess would give many more.
  EXPECT_GE(fired, 5) << "the excess was dropped, not carried";
  EXPECT_LE(fired, 6);
}

TEST_F(SchedulerTest, UnschedulingUnknownKeysIsHarmless) {
  scene->unschedule("never");
  Node* other = Node::create();
  other->unschedule("never");
  other->unscheduleAllCallbacks();
  EXPECT_EQ(Scheduler::instance().timerCount(), 0u);
}

TEST_F(SchedulerTest, OnlyRunningNodesAdvance) {
  Node* n = Node::create();
  n->retain();
  int fired = 0;
  n->schedule([&](float) { ++fired; }, "t", 0.1f);
  runFrames(60, kFrame);
  // Time that passes while the node is outside the scene is not saved up: after it is added, 60
  // frames give exactly 10 firings.
  EXPECT_EQ(fired, 0);
  scene->addChild(n);
  runFrames(60, kFrame);
  EXPECT_EQ(fired, 10);
  // No cleanup, so the timer stays scheduled; the count stands still only because the node no
  // longer runs.
  n->removeFromParentAndCleanup(false);
  runFrames(60, kFrame);
  EXPECT_EQ(fired, 10);
  n->unscheduleAllCallbacks();
  n->release();
}

TEST_F(SchedulerTest, CallbacksMayScheduleAndUnscheduleAnything) {
  int a = 0, b = 0, c = 0;
  scene->schedule(
      [&](float) {
        ++a;
        if (a == 2) {
          scene->unschedule("b");
          scene->schedule([&](float) { ++c; }, "c", 0);
        }
      },
      "a", 0);
  scene->schedule([&](float) { ++b; }, "b", 0);
  runFrames(4);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 1) << "unscheduled before its turn in frame 2";
  // In frame 1 both a and b run. In frame 2 a removes b before b's turn and adds c, which waits
  // for the next frame, so c runs in frames 3 and 4.
  EXPECT_EQ(c, 2) << "added during frame 2, runs from frame 3";
}

TEST_F(SchedulerTest, AOneShotMayScheduleItsOwnKeyAgain) {
  int fired = 0;
  // The function captures itself by reference and so must stay in scope while the chain runs. The
  // new one-shot takes the key of the one now firing, so finishing the old one must not remove the
  // new.
  std::function<void(float)> again = [&](float) {
    ++fired;
    if (fired < 3) scene->scheduleOnce(again, "chain", 0.1f);
  };
  scene->scheduleOnce(again, "chain", 0.1f);
  runFrames(60, kFrame);
  EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsInterval) {
  int fired = 0;
  scene->schedule([&](float) { ++fired; }, "t", 0.5f);
  scene->schedule([&](float) { fired += 100; }, "t", 0.1f);
  EXPECT_EQ(Scheduler::instance().timerCount(), 1u);
  runFrames(60, kFrame);
  // Ten firings at 0.1 s, each adding 1: the first callback was kept and only the interval
  // replaced. Had the second callback taken over, the total would be 1000.
  EXPECT_EQ(fired, 10);
}

// An idle timer must fire on exactly the frames a timer that was never idle
// fires on, once it is woken: the same intervals, delay and dt of every frame.
struct IdleCase {
  const char* what;
  float interval;
  float delay;
  unsigned repeat;
  std::vector<double> dts;  // the frames' dt, used in turn
  int idleFrom, wakeAt;     // frames (0-based) it is idle in: [idleFrom, wakeAt)
  int frames;
};

TEST_F(SchedulerTest, AnIdleTimerKeepsItsFiringFrames) {
  // The last case fires 31 times, about 0.31 s or 19 frames, so it runs out inside its idle window
  // of frames 4 to 49. An idle timer must therefore still count its repeats and end on the same
  // frame as the reference.
  const IdleCase cases[] = {
      {"cue tick at 60 fps", 0.01f, 0, Node::kRepeatForever, {kFrame}, 0, 377, 600},
      {"uneven frames", 0.01f, 0, Node::kRepeatForever, {kFrame, 1.0 / 30, 0.004}, 3, 250, 400},
      {"slower than the frames", 0.1f, 0, Node::kRepeatForever, {kFrame, 0.021}, 10, 95, 200},
      {"after a delay", 0.05f, 0.3f, Node::kRepeatForever, {kFrame}, 5, 61, 150},
      {"idle from the start of a delay", 0.01f, 0.25f, Node::kRepeatForever, {kFrame}, 0, 40, 80},
      {"every frame", 0, 0, Node::kRepeatForever, {kFrame, 0.05}, 2, 9, 20},
      {"a stall while idle", 0.01f, 0, Node::kRepeatForever, {kFrame, kFrame, 10.0}, 1, 8, 12},
      {"ends while idle", 0.01f, 0, 30, {kFrame}, 4, 50, 60},
  };
  for (const IdleCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint64_t> reference, woken;
    // The frame of this case a firing happens in, counted from 0.
    const uint64_t start = Director::instance().frameCount();
    const auto frame = [start] { return Director::instance().frameCount() - start; };
    scene->schedule([&](float) { reference.push_back(frame()); }, "reference", c.interval, c.repeat,
                    c.delay);
    scene->schedule([&](float) { woken.push_back(frame()); }, "idle", c.interval, c.repeat,
                    c.delay);
    for (int f = 0; f < c.frames; ++f) {
      if (f == c.idleFrom) scene->setTimerIdle("idle", true);
      if (f == c.wakeAt) scene->setTimerIdle("idle", false);
      runFrames(1, c.dts[std::size_t(f) % c.dts.size()]);
      EXPECT_EQ(scene->isScheduled("reference"), scene->isScheduled("idle")) << "frame " << f;
    }
    std::vector<uint64_t> expected;
    // What the idle timer should have done is the reference's firings minus those inside the idle
    // window.
    for (uint64_t at : reference)
      if (at < uint64_t(c.idleFrom) || at >= uint64_t(c.wakeAt)) expected.push_back(at);
    // Guards against a case in which nothing fires, where two empty lists would agree and prove
    // nothing.
    EXPECT_FALSE(reference.empty());
    EXPECT_EQ(woken, expected);
    scene->unscheduleAllCallbacks();
  }
}

TEST_F(SchedulerTest, ATimerMayGoIdleInItsOwnCallback) {
  // As the sound cues do once their last cue has played: the firings left in
  // that frame call nothing, and a wake-up later finds the same rhythm.
  int calls = 0, referenceCalls = 0;
  scene->schedule([&](float) { ++referenceCalls; }, "reference", 0.01f);
  scene->schedule(
      [&](float) {
        if (++calls == 3) scene->setTimerIdle("self", true);
      },
      "self", 0.01f);
  runFrames(1, 0.1);  // ten firings due at once
  EXPECT_EQ(referenceCalls, 10);
  EXPECT_EQ(calls, 3);
  runFrames(30, kFrame);
  EXPECT_EQ(calls, 3);
  scene->setTimerIdle("self", false);
  const int referenceBefore = referenceCalls;
  runFrames(30, kFrame);
  // Only the growth since waking is compared, as the reference went on firing while the other was
  // idle.
  EXPECT_EQ(calls - 3, referenceCalls - referenceBefore);
  scene->setTimerIdle("unknown", true);  // ignored
  EXPECT_EQ(Scheduler::instance().timerCount(), 2u);
}

}  // namespace
