// Bodies bound to sprites, the shared tick, blocks, contacts and the drag
// controls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameHarness.h"

using engine::Vec2;

namespace {

// A level frame with nothing of its own in it, to build bodies on.
struct EmptyLevel {
  // Owns the game that `layer` points into, so the layer must not be used after this struct is
  // gone. With the level's tick unscheduled the world stands still, and a test steps it by calling
  // `startPublic` itself.
  GameHarness h;
  HelloWorld* layer;
  EmptyLevel() {
    h.gotoScreen(1);
    layer = h.layer();
    // Drop what the level built so only the test's bodies move.
    layer->unschedule("startLevel1");
  }
};

}  // namespace

TEST(PhysicsScale, PtmAndDampingFollowAFrameNarrowerThan2048) {
  GameHarness h;
  EXPECT_FLOAT_EQ(HelloWorld::getPTM_RATIO(), 32);
  EXPECT_FLOAT_EQ(HelloWorld::getDAMPING_POWER(), 0.003f);
}

TEST(BodyFactory, DynamicBoxHasTheGameValues) {
  EmptyLevel level;
  auto* sprite = level.layer->makeSp("1769.png", Vec2(64, 32), Vec2(480, 320), 0);
  b2Body* body = nullptr;
  // The new body comes back through the first argument, which is why it starts as null.
  level.layer->crRectB2bodyAction(body, 480, 320, 64, 32, sprite);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  // Points become metres at 32 to one: 480 / 32 = 15 and 320 / 32 = 10.
  EXPECT_FLOAT_EQ(body->GetPosition().x, 15);
  EXPECT_FLOAT_EQ(body->GetPosition().y, 10);
  EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.003f);
  EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.003f);
  EXPECT_EQ(HelloWorld::bodySprite(body), sprite);
  b2Fixture* f = body->GetFixtureList();
  EXPECT_FLOAT_EQ(f->GetDensity(), 10);
  EXPECT_FLOAT_EQ(f->GetFriction(), 32);
  EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
  auto* box = static_cast<b2PolygonShape*>(f->GetShape());
  b2AABB aabb;
  // With an identity transform the bounds are the box's own half sizes, 32 / 32 = 1 and 16 / 32 =
  // 0.5. Box2D adds the polygon's skin, `m_radius`, on each side.
  box->ComputeAABB(&aabb, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  EXPECT_NEAR(aabb.upperBound.x, 1 + box->m_radius, 1e-5);
  EXPECT_NEAR(aabb.upperBound.y, 0.5f + box->m_radius, 1e-5);
}

TEST(BodyFactory, ShapesOfTheFamily) {
  EmptyLevel level;
  b2Body* ball = nullptr;
  level.layer->crCircleB2bodyAction(ball, 100, 100, 80, nullptr);
  // The size passed in is a diameter: 80 / 2 / 32 = 1.25.
  EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetShape()->m_radius, 1.25f);
  EXPECT_FLOAT_EQ(ball->GetFixtureList()->GetDensity(), 100);
  b2Body* wall = nullptr;
  level.layer->crRectB2body(wall, 100, 100, 10, 10, nullptr);
  EXPECT_EQ(wall->GetType(), b2_staticBody);
  EXPECT_FLOAT_EQ(wall->GetFixtureList()->GetFriction(), 0.2f);
  b2Body* wedge = nullptr;
  level.layer->crTriB2bodyAction(wedge, Vec2(100, 100), Vec2(80, 90), Vec2(120, 90), Vec2(100, 130),
                                 nullptr);
  auto* poly = static_cast<b2PolygonShape*>(wedge->GetFixtureList()->GetShape());
  ASSERT_EQ(poly->m_count, 3);
  // Box2D may reorder a polygon's vertices, so the test looks at extremes, not indices. They are
  // relative to the first point: (80 - 100) / 32 = -0.625 and (130 - 100) / 32 = 0.9375.
  float minX = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 3; ++i) {
    minX = std::min(minX, poly->m_vertices[i].x);
    maxY = std::max(maxY, poly->m_vertices[i].y);
  }
  EXPECT_NEAR(minX, -20.0f / 32, 1e-5);
  EXPECT_NEAR(maxY, 30.0f / 32, 1e-5);
}

TEST(LevelTick, SpritesFollowBodiesAndTurnOnlyWhenAskedTo) {
  EmptyLevel level;
  HelloWorld* layer = level.layer;
  auto* turning = layer->makeSp("1769.png", Vec2(20, 20), Vec2(100, 300), 0);
  auto* upright = layer->makeSp("1769.png", Vec2(20, 20), Vec2(200, 300), 0);
  // The user data is the address of a shared flag, and it decides whether the tick turns the
  // sprite along with its body.
  turning->setUserData(&HelloWorld::MYTRUE);
  upright->setUserData(&HelloWorld::MYFALSE);
  b2Body* a = nullptr;
  b2Body* b = nullptr;
  // Static bodies, so gravity in the tick below cannot move them off the places set by hand.
  layer->crRectB2body(a, 100, 300, 20, 20, turning);
  layer->crRectB2body(b, 200, 300, 20, 20, upright);
  a->SetTransform(b2Vec2(5, 9), 0.5f);
  b->SetTransform(b2Vec2(6, 9), 0.5f);
  layer->startPublic(0.01f);
  // Half a radian is 28.6479 degrees. The sign flips because Box2D turns counter-clockwise and
  // sprites clockwise. Positions scale back up: 5 * 32 = 160.
  EXPECT_NEAR(turning->getRotation(), -28.6479f, 1e-3);
  EXPECT_FLOAT_EQ(turning->getPositionX(), 160);
  EXPECT_FLOAT_EQ(upright->getRotation(), 0);
  EXPECT_FLOAT_EQ(upright->getPositionX(), 192);
}

namespace {

// Runs `reaction` once, from inside the world's step, at the first contact
// that begins.
struct ContactReaction : b2ContactListener {
  std::function<void()> reaction;
  void BeginContact(b2Contact*) override {
    // The member is emptied before the call, so a second contact in the same step finds nothing to
    // run. The function taken out lives until the call returns, even if the reaction tears the
    // screen down.
    if (reaction) std::exchange(reaction, nullptr)();
  }
};

// Two boxes laid on one another touch in the first step.
void addTouchingBoxes(HelloWorld* layer) {
  b2Body* a = nullptr;
  b2Body* b = nullptr;
  // The centres are 10 points apart and the boxes 40 wide, so they overlap by 30. They must be
  // dynamic, as two static bodies never make a contact.
  layer->crRectB2bodyAction(a, 480, 320, 40, 40, nullptr);
  layer->crRectB2bodyAction(b, 490, 320, 40, 40, nullptr);
}

}  // namespace

TEST(AfterWorldStep, WaitsForTheStepInProgressAndRunsAtOnceOutsideOne) {
  EmptyLevel level;
  HelloWorld* layer = level.layer;
  b2World* world = layer->m_pB2World.get();
  std::vector<std::string> order;
  // No step is running, so the function is called before `afterWorldStep` returns.
  layer->afterWorldStep([&] { order.push_back(world->IsLocked() ? "locked" : "outside"); });
  ASSERT_EQ(order, std::vector<std::string>{"outside"});

  ContactReaction listener;
  listener.reaction = [&] {
    order.push_back("contact");
    layer->afterWorldStep([&] {
      order.push_back(world->IsLocked() ? "deferred, locked" : "deferred, after the step");
    });
    // Logged after the request but before the deferred entry, which shows the function was queued
    // and not called on the spot.
    order.push_back("contact ends");
  };
  world->SetContactListener(&listener);
  addTouchingBoxes(layer);
  layer->startPublic(0.01f);
  // The world keeps only a raw pointer to its listener, and the local one dies before the level
  // does, so the layer takes its place back.
  world->SetContactListener(layer);
  EXPECT_EQ(order, (std::vector<std::string>{"outside", "contact", "contact ends",
                                             "deferred, after the step"}));
}

TEST(AfterWorldStep, AReactionThatFreesTheWorldMidStepDropsWhatWasWaiting) {
  EmptyLevel level;
  HelloWorld* layer = level.layer;
  int ran = 0;
  ContactReaction listener;
  listener.reaction = [&] {
    // One request goes in before the teardown and one after it, both inside the step; neither may
    // ever run.
    layer->afterWorldStep([&] { ++ran; });
    // The screen is torn down from inside the step; Box2D still has to
    // return from it safely.
    layer->destroy(1);
    EXPECT_EQ(layer->m_pB2World, nullptr);
    layer->afterWorldStep([&] { ++ran; });
  };
  layer->m_pB2World->SetContactListener(&listener);
  addTouchingBoxes(layer);
  layer->startPublic(0.01f);
  // An emptied member is the proof that the contact happened. Without it, `ran` staying at 0 would
  // prove nothing.
  EXPECT_EQ(listener.reaction, nullptr) << "the reaction never ran";
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(layer->m_pB2World, nullptr);
  // Nothing is left to step, and nothing waits for a later one.
  layer->startPublic(0.01f);
  // With no world left the request is dropped, not run at once as it would be between steps.
  layer->afterWorldStep([&] { ++ran; });
  EXPECT_EQ(ran, 0);
}

TEST(Blocks, CentreFromTopLeftCornerAndTapRemovesOnce) {
  EmptyLevel level;
  HelloWorld* layer = level.layer;
  // The level may have blocks of its own, so the new ones are found by offset.
  std::size_t before = layer->m_vecBlocks.size();
  layer->createBlock("475.png", Vec2(179, 540), true);
  layer->createBlock("brick.png", Vec2(192, 503), false);
  ASSERT_EQ(layer->m_vecBlocks.size(), before + 2);
  PaintButton* plank = layer->m_vecBlocks[before];
  PaintButton* brick = layer->m_vecBlocks[before + 1];
  // The corner is measured from the top and the centre from the bottom of a 640-high screen. For
  // the plank that is 640 - 540 = 100, less half its height, 20.5, giving 79.5.
  EXPECT_EQ(plank->getPosition(), Vec2(260.5f, 79.5f));
  EXPECT_EQ(brick->getPosition(), Vec2(208.5f, 118.5f));
  // The block's sprite carries the flag that keeps it upright. The last argument of `createBlock`
  // picks a moving body or a fixed one.
  EXPECT_EQ(plank->m_pBlockSprite->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(plank->m_pBlockBody->GetType(), b2_dynamicBody);
  EXPECT_EQ(brick->m_pBlockBody->GetType(), b2_staticBody);

  int bodies = layer->m_pB2World->GetBodyCount();
  level.h.wait(0.6);
  level.h.tap({208.5f, 118.5f});
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies - 1);
  // Only the sprite and body go. The button object stays, disabled, which is why it can still be
  // asked here and why the second tap makes no sound.
  EXPECT_EQ(brick->m_pBlockSprite, nullptr);
  EXPECT_FALSE(brick->isEnabled());
  EXPECT_EQ(level.h.countEvents("effect clickbrick.mp3"), 1u);
  level.h.tap({208.5f, 118.5f});
  EXPECT_EQ(level.h.countEvents("effect clickbrick.mp3"), 1u);

  // After the outcome, taps leave blocks where they are.
  layer->addFailDialog();
  // The plank is dynamic but no tick has stepped the world, so it still hangs where it was created
  // and the tap does land on it.
  level.h.tap({260.5f, 79.5f});
  EXPECT_NE(plank->m_pBlockSprite, nullptr);
}

TEST(Contacts, PairMatchesEitherOrderAndNothingElse) {
  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  b2Body* x = world.CreateBody(&def);
  b2Body* y = world.CreateBody(&def);
  b2Body* z = world.CreateBody(&def);
  EXPECT_TRUE(HelloWorld::isPair(x, y, x, y));
  EXPECT_TRUE(HelloWorld::isPair(y, x, x, y));
  EXPECT_FALSE(HelloWorld::isPair(x, z, x, y));
  // A partner that does not exist must not match, even though the other body does.
  EXPECT_FALSE(HelloWorld::isPair(x, y, x, nullptr));
}

TEST(Joystick, ReleaseDirectionSetsTheVelocity) {
  // Only the direction of the offset counts, not its length: 30 and 25 points both give speed 3.
  // The diagonal splits it as 3 / sqrt(2) = 2.1213 on each axis.
  const struct {
    Vec2 offset;
    Vec2 velocity;
  } cases[] = {{{30, 0}, {3, 0}},
               {{-30, 0}, {-3, 0}},
               {{-20, 20}, {-2.1213f, 2.1213f}},
               {{0, 25}, {0, 3}},
               {{0, -25}, {0, -3}}};
  for (const auto& c : cases) {
    EmptyLevel level;
    HelloWorld* layer = level.layer;
    b2Body* body = nullptr;
    layer->crCircleB2bodyAction(body, 500, 400, 40, nullptr);
    // A starting velocity unlike any expected one shows that the release replaces both components
    // and adds to neither.
    body->SetLinearVelocity(b2Vec2(1, -7));
    auto* pad = JoystickButton::create(
        engine::NineSliceSprite::create("joystick.png", engine::Rect(0, 0, 120, 120)));
    pad->setPosition(600, 450);
    pad->setWorld(layer);
    pad->setB2Body(body);
    layer->addChild(pad);
    level.h.wait(0.6);
    Vec2 at = Vec2(600, 450) + c.offset;
    level.h.tap(at);
    // The tap's own frames step no world (the tick is off), so the velocity
    // is exactly what the release set.
    EXPECT_NEAR(body->GetLinearVelocity().x, c.velocity.x, 1e-3) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(body->GetLinearVelocity().y, c.velocity.y, 1e-3) << c.offset.x << "," << c.offset.y;
  }
}

TEST(Joystick, ReleaseOnTheCentreOrOffThePadLeavesTheBodyAlone) {
  EmptyLevel level;
  HelloWorld* layer = level.layer;
  b2Body* body = nullptr;
  layer->crCircleB2bodyAction(body, 500, 400, 40, nullptr);
  body->SetLinearVelocity(b2Vec2(1, -7));
  auto* pad = JoystickButton::create(
      engine::NineSliceSprite::create("joystick.png", engine::Rect(0, 0, 120, 120)));
  pad->setPosition(600, 450);
  pad->setB2Body(body);
  layer->addChild(pad);
  level.h.wait(0.6);
  // Released on the exact centre the offset is zero and has no direction, so no velocity can be
  // derived from it.
  level.h.tap({600, 450});
  // This press starts on the pad, but the release is 200 points left of its centre, well past its
  // half width of 60.
  level.h.down({610, 460});
  level.h.move({400, 400});
  level.h.up({400, 400});
  EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 1);
  EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, -7);
}

TEST(MoveButtonDrag, FollowsTheFingerAndNeverJumpsToIt) {
  EmptyLevel level;
  MoveButton* key = MoveButton::create("brick.png", Vec2(300, 300), 2);
  ASSERT_NE(key, nullptr);
  level.h.wait(0.6);
  level.h.drag({300, 300}, {340, 320}, 0.5);
  EXPECT_NEAR(key->getPositionX(), 340, 1e-3);
  EXPECT_NEAR(key->getPositionY(), 320, 1e-3);
  level.h.drag({600, 600}, {340, 320}, 0.5);  // starts elsewhere: never claims it
  // Both of these drags end right on the key, so a key that picked up a passing finger would be
  // caught here.
  level.h.drag({200, 200}, {340, 320}, 0.5);
  EXPECT_NEAR(key->getPositionX(), 340, 1e-3);
}

TEST(DoorExit, SixtyPointsIsNotThroughButJustUnderIs) {
  // The limit itself is excluded: at a gap of 60 the hero stays in the level, at 59.9 he is
  // through.
  const struct {
    float gap;
    bool through;
  } cases[] = {{60.0f, false}, {59.9f, true}};
  for (const auto& c : cases) {
    EmptyLevel level;
    HelloWorld* layer = level.layer;
    layer->m_pDoor = layer->makeSp("door1/1.png", Vec2(131, 171), Vec2(600, 207.5f), 1);
    // Same height as the door, so the distance is exactly the horizontal gap.
    Vec2 hero(600 - c.gap, 207.5f);
    EXPECT_EQ(layer->doorArrival(hero, 1, nullptr, true), c.through) << c.gap;
    // The win must follow the returned value, so a refused arrival may not record one.
    EXPECT_EQ(level.h.sawEvent("outcome win 1"), c.through);
  }
}
