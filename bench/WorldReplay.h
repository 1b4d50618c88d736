#pragma once

// A bare copy of a level's world that goes through what the game's world
// goes through: the same Box2D steps (time step, iterations, sub-steps) and,
// between them, the same changes the level makes to its bodies (velocities
// it sets, bodies it moves, puts to sleep, switches off, creates or destroys).
//
// The changes are found by watching the game: a shadow world, taken from an
// identical run of the level, is stepped in lockstep with it, and before
// every step whatever differs between the two is what the game did since the
// last one. Replaying that record on another identical copy then costs only
// Box2D's own work and the few setter calls the level made itself.
#include <box2d/box2d.h>

#include <memory>
#include <variant>
#include <vector>

#include "scene/HelloWorld.h"

namespace bench {

// What a level may change on a body between two steps.
struct BodyState {
  b2BodyType type = b2_staticBody;
  bool enabled = true;
  bool awake = true;
  b2Vec2 position{0, 0};
  float angle = 0;
  b2Vec2 velocity{0, 0};
  float spin = 0;
  float linearDamping = 0;
  float angularDamping = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  bool bullet = false;

  static BodyState of(const b2Body& body);
  bool operator==(const BodyState&) const = default;
};

// A body made by the level while it plays, with its fixtures.
struct NewBody {
  struct Fixture {
    std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape> shape;
    float density = 0, friction = 0, restitution = 0, restitutionThreshold = 0;
    bool sensor = false;
    b2Filter filter;
  };
  b2BodyDef def;
  std::vector<Fixture> fixtures;  // in the order they were made
};

struct BodyChange {
  enum class Kind { Set, Create, Destroy };
  Kind kind = Kind::Set;
  int body = 0;  // bodies are numbered in world order at the start, then as made
  BodyState to;  // Set only
  std::shared_ptr<const NewBody> made;  // Create only
};

struct StepRecord {
  float dt = 0;
  int velocityIterations = 0, positionIterations = 0;
  std::vector<BodyChange> changes;  // made just before this step
};

// Watches the game's world steps (install it as HelloWorld::s_pStepWatcher)
// and records them, keeping the shadow world in step.
class StepRecorder : public HelloWorld::WorldStepWatcher {
 public:
  explicit StepRecorder(std::unique_ptr<b2World> shadow);
  void beforeStep(b2World& world, float dt, int velocityIterations,
                  int positionIterations) override;

  const std::vector<StepRecord>& steps() const { return m_steps; }
  // False when a change could not be recorded (a shape the copy cannot
  // make, or worlds that did not start alike); the reason in why().
  bool faithful() const { return m_why.empty(); }
  const std::string& why() const { return m_why; }

 private:
  std::unique_ptr<b2World> m_shadow;
  std::vector<b2Body*> m_game, m_copy;  // by body number; null once destroyed
  std::vector<StepRecord> m_steps;
  std::string m_why;
  bool m_started = false;
};

// Steps a copy of the world through steps [from, to) of a record.
class StepReplay {
 public:
  explicit StepReplay(b2World& world);
  void play(const std::vector<StepRecord>& steps, std::size_t from, std::size_t to);

 private:
  b2World& m_world;
  std::vector<b2Body*> m_bodies;
};

// True when both worlds hold the same bodies at exactly the same places.
bool sameState(const b2World& a, const b2World& b);
// Where each body of a world is (for comparing at a later moment).
std::vector<std::pair<b2Vec2, float>> placesOf(const b2World& world);

}  // namespace bench
