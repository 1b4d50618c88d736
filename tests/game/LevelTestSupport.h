#pragma once

// What the level tests share: screen points against Box2D metres, ways of
// holding a body where a test wants it, a level started the way a script's
// "level N" starts it, and table checks of what a level shows.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "tests/game/GameHarness.h"

// ---- points and metres ----
// The tests run on the 960 by 640 frame: 32 points to the metre.
inline constexpr float kPtm = 32;
// The hero's body is a circle this wide, and his picture is drawn this far
// above it.
inline constexpr float kHeroRadius = 25;
inline constexpr float kHeroAboveBody = 35;

b2Vec2 metres(engine::Vec2 points);
engine::Vec2 points(const b2Vec2& metres);

// ---- holding bodies where a test wants them ----
// Still and weightless at `at` until something hits it; a sleeping body is
// not woken.
void holdBodyAt(b2Body* body, engine::Vec2 at);
void holdHeroAt(HelloWorld* layer, engine::Vec2 heroPoint);
// At rest at `at` and awake, falling or floating.
void place(b2Body* body, engine::Vec2 at, bool gravity);
// Disabled at `at`: the step leaves it exactly there, yet its picture is
// still moved onto it.
void pin(b2Body* body, engine::Vec2 at);
void pinHeroPoint(HelloWorld* layer, engine::Vec2 heroPoint);
// Made static at `at`, for the rest of the test.
void fixBody(b2Body* body, engine::Vec2 at);
void fixHeroPoint(HelloWorld* layer, engine::Vec2 heroPoint);

bool touching(b2Body* a, b2Body* b);
// Runs frames until the two bodies touch, for a second at the most.
bool runUntilTouching(GameHarness& h, b2Body* a, b2Body* b);

// ---- a running level ----
enum class SlideIn { Skip, Wait };

struct LevelStart {
  int level;
  // Wait lets the new screen's 0.5 s slide-in finish first.
  SlideIn slideIn = SlideIn::Skip;
  // Stored progress is written before the game starts, and the level is
  // opened by hand as well: levels past 16 must be reached again each run.
  int storedProgress = GameHarness::kNoProgress;
};

// Progress as a player past level 16 has it stored: the levels after 16 come
// back locked at each launch, so a session for one of them opens it by hand.
inline constexpr int kProgressPast16 = 17;

// The level on screen after one frame (and the slide-in, when asked for).
class LevelSession {
 public:
  explicit LevelSession(LevelStart start);
  bool won() const;
  bool lost() const;

  GameHarness h;
  HelloWorld* layer = nullptr;

 private:
  int m_level;
};

// A gtest fixture over a LevelSession; it fails at once without a layer.
template <int Level, SlideIn Slide = SlideIn::Skip, int StoredProgress = GameHarness::kNoProgress>
class LevelTest : public ::testing::Test, public LevelSession {
 protected:
  LevelTest() : LevelSession({Level, Slide, StoredProgress}) {}
  void SetUp() override { ASSERT_NE(layer, nullptr); }
};

// ---- what a level shows ----
// A picture by image, centre and local z-order.
struct Placed {
  const char* image;
  engine::Vec2 at;
  int z;
};

// Is some node showing p.image with each coordinate within `tolerance` of
// p.at, at z-order p.z?
bool shownAt(const GameHarness& h, const Placed& p, float tolerance);
void expectShown(const GameHarness& h, std::span<const Placed> table, float tolerance);
// The node showing p.image within `within` points of p.at at z-order p.z.
engine::Node* placed(const GameHarness& h, const Placed& p, float within);
void expectPlaced(const GameHarness& h, std::span<const Placed> table, float within);

// A node showing `image` with each coordinate within `tolerance` of `at`.
engine::Node* nodeAt(const GameHarness& h, const std::string& image, engine::Vec2 at,
                     float tolerance = 1);
// A node showing `image` within `within` points of `at`.
engine::Node* nodeNear(const GameHarness& h, const std::string& image, engine::Vec2 at,
                       float within = 1);

// A node the level keeps a pointer to, exactly where it was built. A null
// image stands for an invisible tap area, which has no picture to name.
struct Built {
  engine::Node* node;
  const char* image;
  engine::Vec2 at;
  int z;
};
void expectBuilt(std::initializer_list<Built> table);

// A body of `type` centred on `at`, x within `dx` and y within `dy`; with a
// radius, a circle's radius as well.
struct BodyAt {
  b2Body* body;
  b2BodyType type;
  engine::Vec2 at;
  float radius = 0;
};
void expectBodies(std::initializer_list<BodyAt> bodies, double dx, double dy);

// Every node showing `image` near `position` at z-order `z` has this size
// and opacity, and there is at least one.
struct Expected {
  const char* image;
  engine::Vec2 position;
  int z;
  engine::Vec2 size;
  int opacity;
};
// Whether a node found at `found` counts as standing at `expected`.
using Near = std::function<bool(engine::Vec2 found, engine::Vec2 expected)>;
Near withinDistance(float points);
Near withinEach(float dx, float dy);
void expectObjects(const GameHarness& h, const Near& near, std::initializer_list<Expected> objects);

// The hint pictures, in the order the hint button shows them.
struct Hint {
  const char* image;
  engine::Vec2 at;
};
void expectHints(const HelloWorld* layer, std::initializer_list<Hint> hints);
void expectHintsHidden(const HelloWorld* layer);
