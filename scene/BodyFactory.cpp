// Every physics body of the game comes from here. Moving bodies grip as hard
// as the points-per-metre figure (friction 32, or 12 on wide screens).
#include "scene/HelloWorld.h"

using namespace engine;

namespace {

enum class Motion { Static, Dynamic };

// Static bodies keep Box2D's default of no damping. The sprite is stored as a bare pointer that
// bodySprite() reads back, so it must be cleared with setBodySprite before the sprite is removed,
// if the body lives on.
b2Body* makeBody(b2World* world, Motion motion, b2Vec2 position, Node* sprite) {
  b2BodyDef def;
  def.type = motion == Motion::Dynamic ? b2_dynamicBody : b2_staticBody;
  def.position = position;
  if (motion == Motion::Dynamic) {
    def.linearDamping = HelloWorld::getDAMPING_POWER();
    def.angularDamping = HelloWorld::getDAMPING_POWER();
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
  return world->CreateBody(&def);
}

// Box2D mixes the friction of two touching fixtures as the square root of their product: 32
// against a static 0.2 gives about 2.5. Restitution takes the larger value, so a moving body keeps
// its 0.1 bounce on static ground. CreateFixture copies the shape, which lets callers pass a local
// one.
void addFixture(b2Body* body, const b2Shape& shape, Motion motion) {
  b2FixtureDef fixture;
  fixture.shape = &shape;
  if (motion == Motion::Dynamic) {
    fixture.density = 10;
    fixture.friction = HelloWorld::getPTM_RATIO();
    fixture.restitution = 0.1f;
  } else {
    fixture.density = 0;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
  }
  body->CreateFixture(&fixture);
}

b2Vec2 toMetres(Vec2 p) {
  float ptm = HelloWorld::getPTM_RATIO();
  return b2Vec2(p.x / ptm, p.y / ptm);
}

void makeBox(b2World* world, b2Body*& body, Motion motion, float x, float y, float w, float h,
             Node* sprite) {
  float ptm = HelloWorld::getPTM_RATIO();
  body = makeBody(world, motion, toMetres({x, y}), sprite);
  b2PolygonShape box;
  // SetAsBox takes half extents: at 32 points per metre, a box 64 points wide passes 1 here and is
  // 2 m across.
  box.SetAsBox(w / 2 / ptm, h / 2 / ptm);
  addFixture(body, box, motion);
}

// Fills in its own fixture, with the same friction and restitution as addFixture, because the
// density comes from the caller.
void makeCircle(b2World* world, b2Body*& body, Motion motion, float x, float y, float diameter,
                Node* sprite, float density) {
  body = makeBody(world, motion, toMetres({x, y}), sprite);
  b2CircleShape circle;
  circle.m_radius = diameter / 2 / HelloWorld::getPTM_RATIO();
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = density;
  fixture.friction = motion == Motion::Dynamic ? HelloWorld::getPTM_RATIO() : 0.2f;
  fixture.restitution = motion == Motion::Dynamic ? 0.1f : 0;
  body->CreateFixture(&fixture);
}

// The corners in `local` are offsets from p in points. Set() builds the convex hull, so they may
// come in either winding order.
void makeTriangle(b2World* world, b2Body*& body, Motion motion, Vec2 p, const Vec2 local[3],
                  Node* sprite) {
  body = makeBody(world, motion, toMetres(p), sprite);
  b2Vec2 vertices[3];
  for (int i = 0; i < 3; ++i) vertices[i] = toMetres(local[i]);
  b2PolygonShape triangle;
  triangle.Set(vertices, 3);
  addFixture(body, triangle, motion);
}

// The body stays at the world origin, so the corners are plain screen points turned into metres.
// It carries no sprite, and bodySprite() gives null for it.
void makeEdgeTriangle(b2World* world, b2Body*& body, const Vec2 (&corners)[3][2]) {
  b2BodyDef def;
  body = world->CreateBody(&def);
  for (const auto& edge : corners) {
    b2EdgeShape shape;
    shape.SetTwoSided(toMetres(edge[0]), toMetres(edge[1]));
    addFixture(body, shape, Motion::Static);
  }
}

}  // namespace

void HelloWorld::crRectB2body(b2Body*& body, float x, float y, float w, float h, Sprite* s) {
  makeBox(m_pB2World.get(), body, Motion::Static, x, y, w, h, s);
}

void HelloWorld::crRectB2bodyAction(b2Body*& body, float x, float y, float w, float h, Sprite* s) {
  makeBox(m_pB2World.get(), body, Motion::Dynamic, x, y, w, h, s);
}

void HelloWorld::crCircleB2body(b2Body*& body, float x, float y, float diameter, Sprite* s) {
  makeCircle(m_pB2World.get(), body, Motion::Static, x, y, diameter, s, 0);
}

void HelloWorld::crCircleB2bodyAction(b2Body*& body, float x, float y, float diameter, Sprite* s) {
  // Balls are ten times denser than boxes.
  makeCircle(m_pB2World.get(), body, Motion::Dynamic, x, y, diameter, s, 100);
}

// Corners a, b and c are screen positions here, made relative to p before the shape is built;
// crTriB2body takes them already relative to its p.
void HelloWorld::crTriB2bodyAction(b2Body*& body, Vec2 p, Vec2 a, Vec2 b, Vec2 c, Sprite* s) {
  const Vec2 local[3] = {a - p, b - p, c - p};
  makeTriangle(m_pB2World.get(), body, Motion::Dynamic, p, local, s);
}

void HelloWorld::crTriB2body(b2Body*& body, Vec2 p, Vec2 a, Vec2 b, Vec2 c, Sprite* s) {
  const Vec2 local[3] = {a, b, c};
  makeTriangle(m_pB2World.get(), body, Motion::Static, p, local, s);
}

// A static ramp rising to the right, with its upright side on the right. For x 100, y 50, w 40, h
// 20 the slope runs from (80, 40) up to (120, 60).
void HelloWorld::crLeftTriangleB2body(b2Body*& body, float x, float y, float w, float h) {
  float l = x - w / 2, r = x + w / 2, bottom = y - h / 2, top = y + h / 2;
  const Vec2 edges[3][2] = {
      {{r, bottom}, {r, top}}, {{r, top}, {l, bottom}}, {{l, bottom}, {r, bottom}}};
  makeEdgeTriangle(m_pB2World.get(), body, edges);
}

// The mirror image: the upright side is on the left and the slope falls to the right.
void HelloWorld::crRightTriangleB2body(b2Body*& body, float x, float y, float w, float h) {
  float l = x - w / 2, r = x + w / 2, bottom = y - h / 2, top = y + h / 2;
  const Vec2 edges[3][2] = {
      {{l, bottom}, {l, top}}, {{l, top}, {r, bottom}}, {{r, bottom}, {l, bottom}}};
  makeEdgeTriangle(m_pB2World.get(), body, edges);
}
