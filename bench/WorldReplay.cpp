/*
 * Records what is done to a Box2D world between its steps and replays it on another world.
 * StepRecorder keeps a second world in step with the game's: before each step it compares the two,
 * writes the differences down as BodyChange entries, applies them to its copy and then steps the
 * copy. StepReplay later runs the same entries and steps through the same carryOut. Bodies are
 * known by number, not by pointer, so both worlds must list matching bodies in the same order at
 * the start.
 */
#include "WorldReplay.h"

#include <algorithm>
#include <unordered_set>

namespace bench {

namespace {

// Gives the starting numbers in list order, newest body first: with A, B and C created in turn, C
// is 0, B is 1 and A is 2. A body created later gets the next number, 3.
std::vector<b2Body*> bodiesInOrder(b2World& world) {
  std::vector<b2Body*> out;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) out.push_back(b);
  return out;
}

// Brings a body to `to` with the setters a level would call, each only when
// its value differs (a setter may wake the body or clear a velocity, so each
// looks at the body as it is by then).
void bringTo(b2Body& body, const BodyState& to) {
  // The type goes first because SetType wakes the body and, for a static one, clears its
  // velocities; the later lines then put those right.
  if (body.GetType() != to.type) body.SetType(to.type);
  if (body.IsEnabled() != to.enabled) body.SetEnabled(to.enabled);
  if (body.GetPosition() != to.position || body.GetAngle() != to.angle)
    body.SetTransform(to.position, to.angle);
  if (body.GetLinearDamping() != to.linearDamping) body.SetLinearDamping(to.linearDamping);
  if (body.GetAngularDamping() != to.angularDamping) body.SetAngularDamping(to.angularDamping);
  if (body.GetGravityScale() != to.gravityScale) body.SetGravityScale(to.gravityScale);
  // SetFixedRotation zeroes the angular velocity, so it has to come before the spin is set.
  if (body.IsFixedRotation() != to.fixedRotation) body.SetFixedRotation(to.fixedRotation);
  if (body.IsBullet() != to.bullet) body.SetBullet(to.bullet);
  // Putting a body to sleep zeroes its velocities, so this precedes them: a copy moving at (3, 0)
  // whose target sleeps at rest is already at rest when the next line compares.
  if (!to.awake && body.IsAwake()) body.SetAwake(false);
  if (body.GetLinearVelocity() != to.velocity) body.SetLinearVelocity(to.velocity);
  if (body.GetAngularVelocity() != to.spin) body.SetAngularVelocity(to.spin);
  // A velocity of zero does not wake a body, so one that must be awake but still needs this last
  // call.
  if (to.awake && !body.IsAwake()) body.SetAwake(true);
}

// The shape of a fixture as a value the record can keep after the game's
// world is gone; false for a kind the game never makes.
bool copyShape(const b2Shape& shape, NewBody::Fixture& out) {
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      out.shape = static_cast<const b2CircleShape&>(shape);
      return true;
    case b2Shape::e_polygon:
      out.shape = static_cast<const b2PolygonShape&>(shape);
      return true;
    case b2Shape::e_edge:
      out.shape = static_cast<const b2EdgeShape&>(shape);
      return true;
    default:
      return false;
  }
}

// Gathers all that make needs to build the body again without the original. `ok` turns false at
// the first fixture whose shape cannot be copied and stays false for the rest.
std::shared_ptr<NewBody> describe(const b2Body& body, bool& ok) {
  auto made = std::make_shared<NewBody>();
  const BodyState s = BodyState::of(body);
  b2BodyDef& def = made->def;
  def.type = s.type;
  def.position = s.position;
  def.angle = s.angle;
  def.linearVelocity = s.velocity;
  def.angularVelocity = s.spin;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.allowSleep = body.IsSleepingAllowed();
  def.awake = s.awake;
  def.fixedRotation = s.fixedRotation;
  def.bullet = s.bullet;
  def.enabled = s.enabled;
  def.gravityScale = s.gravityScale;
  ok = true;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    NewBody::Fixture copy;
    ok = ok && copyShape(*f->GetShape(), copy);
    copy.density = f->GetDensity();
    copy.friction = f->GetFriction();
    copy.restitution = f->GetRestitution();
    copy.restitutionThreshold = f->GetRestitutionThreshold();
    copy.sensor = f->IsSensor();
    copy.filter = f->GetFilterData();
    made->fixtures.push_back(std::move(copy));
  }
  // A body lists its newest fixture first.
  std::reverse(made->fixtures.begin(), made->fixtures.end());
  return made;
}

b2Body* make(b2World& world, const NewBody& made) {
  b2Body* body = world.CreateBody(&made.def);
  for (const NewBody::Fixture& f : made.fixtures) {
    b2FixtureDef def;
    // The pointer leads into the variant held by `made`, so it outlives the visit; CreateFixture
    // clones the shape.
    std::visit([&](const auto& shape) { def.shape = &shape; }, f.shape);
    def.density = f.density;
    def.friction = f.friction;
    def.restitution = f.restitution;
    def.restitutionThreshold = f.restitutionThreshold;
    def.isSensor = f.sensor;
    def.filter = f.filter;
    body->CreateFixture(&def);
  }
  return body;
}

// Carries one recorded change out on a copy whose bodies are numbered alike.
void carryOut(b2World& world, std::vector<b2Body*>& bodies, const BodyChange& c) {
  switch (c.kind) {
    case BodyChange::Kind::Set:
      bringTo(*bodies[std::size_t(c.body)], c.to);
      break;
    case BodyChange::Kind::Create:
      bodies.push_back(make(world, *c.made));
      break;
    case BodyChange::Kind::Destroy:
      world.DestroyBody(bodies[std::size_t(c.body)]);
      // The slot stays, as null, so that the numbers of the later bodies do not shift.
      bodies[std::size_t(c.body)] = nullptr;
      break;
  }
}

}  // namespace

// Reads the same properties that bringTo can set, so any difference found between two states has a
// setter to remove it.
BodyState BodyState::of(const b2Body& body) {
  BodyState s;
  s.type = body.GetType();
  s.enabled = body.IsEnabled();
  s.awake = body.IsAwake();
  s.position = body.GetPosition();
  s.angle = body.GetAngle();
  s.velocity = body.GetLinearVelocity();
  s.spin = body.GetAngularVelocity();
  s.linearDamping = body.GetLinearDamping();
  s.angularDamping = body.GetAngularDamping();
  s.gravityScale = body.GetGravityScale();
  s.fixedRotation = body.IsFixedRotation();
  s.bullet = body.IsBullet();
  return s;
}

StepRecorder::StepRecorder(std::unique_ptr<b2World> shadow) : m_shadow(std::move(shadow)) {}

void StepRecorder::beforeStep(b2World& world, float dt, int velocityIterations,
                              int positionIterations) {
  StepRecord step{dt, velocityIterations, positionIterations, {}};
  // Numbering waits for the first step, so bodies made before it count as part of the start, and
  // the copy must already hold them.
  if (!m_started) {
    m_started = true;
    m_game = bodiesInOrder(world);
    m_copy = bodiesInOrder(*m_shadow);
    if (m_game.size() != m_copy.size()) m_why = "the copy does not hold the game's bodies";
  }
  if (faithful()) {
    const std::vector<b2Body*> now = bodiesInOrder(world);
    const std::unordered_set<b2Body*> alive(now.begin(), now.end());
    // Changes are recorded as destroyed, created, then set. If body 1 of 0 to 2 is gone and one is
    // new, the entries are Destroy 1 and Create 3, followed by a Set for each survivor that
    // differs.
    for (std::size_t n = 0; n < m_game.size(); ++n) {
      if (!m_game[n] || alive.count(m_game[n])) continue;
      step.changes.push_back({BodyChange::Kind::Destroy, int(n), {}, nullptr});
      m_game[n] = nullptr;
    }
    // The world lists its newest body first: the new ones are made oldest first.
    const std::unordered_set<b2Body*> known(m_game.begin(), m_game.end());
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
      if (known.count(*it)) continue;
      bool ok = false;
      std::shared_ptr<const NewBody> made = describe(**it, ok);
      if (!ok) m_why = "the level made a body of a shape the copy cannot make";
      step.changes.push_back({BodyChange::Kind::Create, int(m_game.size()), {}, std::move(made)});
      m_game.push_back(*it);
    }
    for (std::size_t n = 0; n < m_game.size(); ++n) {
      // Numbers past the end of m_copy were created just above and carry their full state already.
      if (!m_game[n] || n >= m_copy.size()) continue;
      const BodyState to = BodyState::of(*m_game[n]);
      if (BodyState::of(*m_copy[n]) == to) continue;
      step.changes.push_back({BodyChange::Kind::Set, int(n), to, nullptr});
    }
    // The copy is changed by the function the replay uses, so the check below tests the recorded
    // entries themselves.
    for (const BodyChange& c : step.changes) carryOut(*m_shadow, m_copy, c);
    for (std::size_t n = 0; n < m_game.size(); ++n) {
      if (m_game[n] && !(BodyState::of(*m_copy[n]) == BodyState::of(*m_game[n])))
        m_why = "body " + std::to_string(n) + " of the copy could not be brought to the game's";
    }
  }
  // The copy takes the same step the game is about to take, so what differs at the next call is
  // what was changed outside the step.
  m_shadow->Step(dt, velocityIterations, positionIterations);
  m_steps.push_back(std::move(step));
}

StepReplay::StepReplay(b2World& world) : m_world(world), m_bodies(bodiesInOrder(world)) {}

// Plays steps `from` up to but not including `to`, cut off at the end of the record: 0 to 10 of 4
// steps plays 0 to 3. Ranges must follow on from each other, as each step's changes assume the
// bodies and numbers left by the one before.
void StepReplay::play(const std::vector<StepRecord>& steps, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < steps.size(); ++i) {
    const StepRecord& s = steps[i];
    for (const BodyChange& c : s.changes) carryOut(m_world, m_bodies, c);
    m_world.Step(s.dt, s.velocityIterations, s.positionIterations);
  }
}

// Compares positions and angles exactly, in list order, so a differing body count or order also
// counts as different; velocities are not looked at.
bool sameState(const b2World& a, const b2World& b) { return placesOf(a) == placesOf(b); }

std::vector<std::pair<b2Vec2, float>> placesOf(const b2World& world) {
  std::vector<std::pair<b2Vec2, float>> out;
  for (const b2Body* x = world.GetBodyList(); x; x = x->GetNext())
    out.emplace_back(x->GetPosition(), x->GetAngle());
  return out;
}

}  // namespace bench
