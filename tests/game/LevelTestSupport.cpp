/*
 * Helpers for level tests on top of GameHarness: they open a level, put Box2D bodies where a test
 * wants them, and compare the nodes on screen with tables of expected images, places and z orders.
 * Tests give positions in points while bodies use metres, so positions are converted by kPtm on
 * the way in and out. The body helpers differ in grip: holdBodyAt and place leave a body free to
 * be pushed, pin takes it out of the simulation, and fixBody makes it an immovable obstacle.
 */
#include "tests/game/LevelTestSupport.h"

#include <cmath>

using engine::Node;
using engine::Vec2;

b2Vec2 metres(Vec2 points) { return b2Vec2(points.x / kPtm, points.y / kPtm); }
Vec2 points(const b2Vec2& metres) { return Vec2(metres.x * kPtm, metres.y * kPtm); }

// Without gravity or speed the body rests where it is put until something pushes it. Its rotation
// is set to 0 as well.
void holdBodyAt(b2Body* body, Vec2 at) {
  body->SetGravityScale(0);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0);
  body->SetTransform(metres(at), 0);
}

void holdHeroAt(HelloWorld* layer, Vec2 heroPoint) {
  // The hero point lies kHeroAboveBody points above the body's position, so that much comes off y.
  holdBodyAt(layer->m_pSpyBody, heroPoint - Vec2(0, kHeroAboveBody));
}

void place(b2Body* body, Vec2 at, bool gravity) {
  body->SetGravityScale(gravity ? 1.0f : 0.0f);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0);
  body->SetTransform(metres(at), 0);
  // Box2D does not step a sleeping body, and setting a zero velocity does not wake it, so without
  // this gravity might not pull it.
  body->SetAwake(true);
}

void pin(b2Body* body, Vec2 at) {
  // A disabled body loses its contacts and is neither stepped nor collided with, so nothing can
  // move it and touching finds nothing for it.
  body->SetEnabled(false);
  body->SetTransform(metres(at), 0);
}

void pinHeroPoint(HelloWorld* layer, Vec2 heroPoint) {
  pin(layer->m_pSpyBody, heroPoint - Vec2(0, kHeroAboveBody));
}

void fixBody(b2Body* body, Vec2 at) {
  // Unlike a pinned body, a static one still collides with moving bodies, but they cannot push it.
  body->SetType(b2_staticBody);
  body->SetTransform(metres(at), 0);
}

void fixHeroPoint(HelloWorld* layer, Vec2 heroPoint) {
  fixBody(layer->m_pSpyBody, heroPoint - Vec2(0, kHeroAboveBody));
}

bool touching(b2Body* a, b2Body* b) {
  for (b2ContactEdge* edge = a->GetContactList(); edge; edge = edge->next) {
    // Box2D keeps a contact as soon as the bounding boxes overlap; only IsTouching tells that the
    // shapes meet.
    if (edge->other == b && edge->contact->IsTouching()) return true;
  }
  return false;
}

// Steps before it looks, since contacts are updated by the world's step. It gives up after 60
// frames, one second of game time.
bool runUntilTouching(GameHarness& h, b2Body* a, b2Body* b) {
  for (int i = 0; i < 60; ++i) {
    h.frames(1);
    if (touching(a, b)) return true;
  }
  return false;
}

LevelSession::LevelSession(LevelStart start) : h(start.storedProgress), m_level(start.level) {
  // Building h cleared m_arrBlock, so the level's entry can be set only now, and it is set before
  // the jump to the level.
  if (start.storedProgress != GameHarness::kNoProgress) HelloWorld::m_arrBlock[start.level] = 1;
  h.gotoScreen(start.level);
  if (start.slideIn == SlideIn::Wait) h.wait(0.6);
  // Taken after the jump, so that it is the layer of the newly opened scene.
  layer = h.layer();
}

bool LevelSession::won() const { return h.sawEvent("outcome win " + std::to_string(m_level)); }
bool LevelSession::lost() const { return h.sawEvent("outcome lose " + std::to_string(m_level)); }

bool shownAt(const GameHarness& h, const Placed& p, float tolerance) {
  for (Node* node : h.nodesWithImage(p.image)) {
    Vec2 d = node->getPosition() - p.at;
    // Each axis is checked on its own, so the tolerance spans a square, where placed measures a
    // straight line. An offset of (3, 3) passes a tolerance of 3 here but is about 4.24 away
    // there.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance &&
        node->getLocalZOrder() == p.z) {
      return true;
    }
  }
  return false;
}

void expectShown(const GameHarness& h, std::span<const Placed> table, float tolerance) {
  for (const Placed& p : table) {
    EXPECT_TRUE(shownAt(h, p, tolerance))
        << p.image << " at " << p.at.x << "," << p.at.y << " z " << p.z;
  }
}

Node* placed(const GameHarness& h, const Placed& p, float within) {
  for (Node* n : h.nodesWithImage(p.image)) {
    if (distance(n->getPosition(), p.at) <= within && n->getLocalZOrder() == p.z) return n;
  }
  return nullptr;
}

void expectPlaced(const GameHarness& h, std::span<const Placed> table, float within) {
  for (const Placed& p : table) {
    EXPECT_NE(placed(h, p, within), nullptr)
        << p.image << " at " << p.at.x << "," << p.at.y << " z " << p.z;
  }
}

// Ignores the z order and returns the first match in tree order, or null.
Node* nodeAt(const GameHarness& h, const std::string& image, Vec2 at, float tolerance) {
  for (Node* node : h.nodesWithImage(image)) {
    Vec2 p = node->getPosition();
    if (std::fabs(p.x - at.x) <= tolerance && std::fabs(p.y - at.y) <= tolerance) return node;
  }
  return nullptr;
}

Node* nodeNear(const GameHarness& h, const std::string& image, Vec2 at, float within) {
  for (Node* node : h.nodesWithImage(image)) {
    if (distance(node->getPosition(), at) <= within) return node;
  }
  return nullptr;
}

void expectBuilt(std::initializer_list<Built> table) {
  for (const Built& b : table) {
    SCOPED_TRACE(std::string(b.image ? b.image : "tap area") + " at " + std::to_string(b.at.x) +
                 "," + std::to_string(b.at.y));
    // A null node ends this helper at once, before it is dereferenced, and leaves the later rows
    // unchecked.
    ASSERT_NE(b.node, nullptr);
    if (b.image) {
      EXPECT_EQ(b.node->imageName(), b.image);
    }
    EXPECT_EQ(b.node->getPosition(), b.at);
    EXPECT_EQ(b.node->getLocalZOrder(), b.z);
  }
}

void expectBodies(std::initializer_list<BodyAt> bodies, double dx, double dy) {
  for (const BodyAt& b : bodies) {
    SCOPED_TRACE("body at " + std::to_string(b.at.x) + "," + std::to_string(b.at.y));
    ASSERT_NE(b.body, nullptr);
    EXPECT_EQ(b.body->GetType(), b.type);
    EXPECT_NEAR(points(b.body->GetPosition()).x, b.at.x, dx);
    EXPECT_NEAR(points(b.body->GetPosition()).y, b.at.y, dy);
    // A radius of 0 skips this check. Otherwise it looks at the head of the fixture list, which in
    // Box2D is the fixture added last.
    if (b.radius > 0) {
      EXPECT_FLOAT_EQ(b.body->GetFixtureList()->GetShape()->m_radius * kPtm, b.radius);
    }
  }
}

Near withinDistance(float points) {
  // The limit is captured by value, since the returned function outlives this call.
  return [points](Vec2 found, Vec2 expected) { return distance(found, expected) <= points; };
}

Near withinEach(float dx, float dy) {
  return [dx, dy](Vec2 found, Vec2 expected) {
    return std::fabs(found.x - expected.x) <= dx && std::fabs(found.y - expected.y) <= dy;
  };
}

void expectObjects(const GameHarness& h, const Near& near,
                   std::initializer_list<Expected> objects) {
  for (const Expected& e : objects) {
    SCOPED_TRACE(std::string(e.image) + " at " + std::to_string(e.position.x) + ", " +
                 std::to_string(e.position.y) + " z " + std::to_string(e.z));
    bool found = false;
    for (Node* node : h.nodesWithImage(e.image)) {
      // Image, place and z order pick the nodes; size and opacity are then checked on every node
      // picked, so a stacked duplicate must match too.
      if (!near(node->getPosition(), e.position) || node->getLocalZOrder() != e.z) continue;
      found = true;
      EXPECT_FLOAT_EQ(node->getContentSize().width, e.size.x);
      EXPECT_FLOAT_EQ(node->getContentSize().height, e.size.y);
      EXPECT_EQ(node->getOpacity(), e.opacity);
    }
    EXPECT_TRUE(found);
  }
}

void expectHints(const HelloWorld* layer, std::initializer_list<Hint> hints) {
  // Ends the helper when the counts differ, so the index below stays within the sprites.
  ASSERT_EQ(layer->m_vecHintSprites.size(), hints.size());
  std::size_t i = 0;
  for (const Hint& hint : hints) {
    SCOPED_TRACE("hint " + std::to_string(i));
    EXPECT_EQ(layer->m_vecHintSprites[i]->imageName(), hint.image);
    EXPECT_EQ(layer->m_vecHintSprites[i]->getPosition(), hint.at);
    ++i;
  }
}

void expectHintsHidden(const HelloWorld* layer) {
  for (const Node* hint : layer->m_vecHintSprites) EXPECT_EQ(hint->getOpacity(), 0);
}
