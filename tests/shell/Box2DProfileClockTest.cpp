// Box2D's step profile reads the coarse clock; every other caller of
// gettimeofday still reads the exact one.
#include "Box2DProfileClock.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/b2_timer.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <sys/time.h>
#include <time.h>

#include <cstdint>

namespace {

std::int64_t microseconds(const timespec& t) {
  return std::int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Spins for about this long, on the exact clock.
void busyFor(std::int64_t us) {
  timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  do clock_gettime(CLOCK_MONOTONIC, &now);
  while (microseconds(now) - microseconds(start) < us);
}

TEST(Box2DProfileClock, FindsBox2DsCodeAndOnlyIt) {
  ASSERT_TRUE(shell::answerBox2DProfileFromCoarseClock());
  EXPECT_TRUE(shell::answerBox2DProfileFromCoarseClock()) << "a second call keeps what it found";
  EXPECT_TRUE(shell::isBox2DCode(reinterpret_cast<const void*>(&b2TimeOfImpact)));
  EXPECT_TRUE(shell::isBox2DCode(reinterpret_cast<const void*>(&b2CollidePolygons)));
  EXPECT_FALSE(shell::isBox2DCode(reinterpret_cast<const void*>(&busyFor)));
  EXPECT_FALSE(shell::isBox2DCode(reinterpret_cast<const void*>(&clock_gettime)));
  EXPECT_FALSE(shell::isBox2DCode(nullptr));
}

TEST(Box2DProfileClock, OtherCallersReadTheExactClock) {
  ASSERT_TRUE(shell::answerBox2DProfileFromCoarseClock());
  for (int i = 0; i < 100; ++i) {
    timespec before, after;
    timeval read;
    struct timezone zone = {60, 1};
    clock_gettime(CLOCK_REALTIME, &before);
    ASSERT_EQ(gettimeofday(&read, &zone), 0);
    clock_gettime(CLOCK_REALTIME, &after);
    const std::int64_t at = std::int64_t(read.tv_sec) * 1000000 + read.tv_usec;
    EXPECT_LE(microseconds(before), at);
    EXPECT_LE(at, microseconds(after));
    EXPECT_EQ(zone.tz_minuteswest, 0);
    EXPECT_EQ(zone.tz_dsttime, 0);
  }
}

// Box2D's own timer, its code calling the clock: a coarse clock reads no
// time at all over a stretch shorter than its tick most of the time, and a
// whole tick (a millisecond or more) when one falls inside; the exact clock
// reads the stretch itself.
TEST(Box2DProfileClock, Box2DsTimerReadsTheCoarseClock) {
  ASSERT_TRUE(shell::answerBox2DProfileFromCoarseClock());
  timespec tick;
  ASSERT_EQ(clock_getres(CLOCK_REALTIME_COARSE, &tick), 0);
  const float tickMs = float(microseconds(tick)) / 1000.0f;
  int nothing = 0;
  for (int i = 0; i < 40; ++i) {
    b2Timer timer;
    busyFor(100);
    const float ms = timer.GetMilliseconds();
    if (ms == 0.0f)
      ++nothing;
    else
      EXPECT_GE(ms, tickMs * 0.9f) << "a reading between ticks";
  }
  EXPECT_GT(nothing, 20);
}

// A world steps as it would with the exact clock: only its profile differs.
TEST(Box2DProfileClock, AWorldsStepProfileSeesTheTicksOnly) {
  ASSERT_TRUE(shell::answerBox2DProfileFromCoarseClock());
  b2World world(b2Vec2(0.0f, -10.0f));
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape floor;
  floor.SetAsBox(20.0f, 0.5f);
  ground->CreateFixture(&floor, 0.0f);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  for (int i = 0; i < 30; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(float(i % 6) * 1.1f - 3.0f, 1.0f + float(i / 6) * 1.1f);
    world.CreateBody(&def)->CreateFixture(&box, 1.0f);
  }
  int timed = 0;
  for (int i = 0; i < 40; ++i) {
    world.Step(1.0f / 60.0f, 8, 3);
    if (world.GetProfile().step > 0.0f) ++timed;
  }
  EXPECT_LT(timed, 20) << "steps of a few dozen microseconds each read as time";
}

}  // namespace
