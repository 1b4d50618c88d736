// Level 5: the live wire, the cart sliding along it and the monkey that the
// wire charges.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameHooks.h"
#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {

// Places of the pictures, not of the bodies: the hero's body is 35 points below his picture, while
// the cart's shares its centre.
const Vec2 kDoorAt{814.5f, 259.5f};
const Vec2 kHeroAt{306, 430.5f};
const Vec2 kCartAt{546, 198.5f};
// The wire's upper edge, 11 points above the centre of its body at y 140. Bodies set down on the
// wire are placed from here.
constexpr float kWireTop = 151;
constexpr float kMonkeyRadius = 43;

std::size_t sparksShown(const GameHarness& h) {
  // The monkey's sparks and the hero's use the same picture, so this counts both together.
  return h.nodesWithImage("level5/cudian/1.png").size();
}

// The tests either let frames run or call takeOverTheTick() and then startLevel5() themselves. In
// the second case the cart, the fling and the pictures change just when the test says so.
struct Level05 : LevelTest<5, SlideIn::Wait> {
  // Runs the level's tick by hand, one call at a time.
  void takeOverTheTick() { layer->unschedule("startLevel5"); }
  // Rebuilds the cart's body at x, as the tick itself does.
  void putCartAt(float x) {
    // The old body has to go while the pointer still refers to it, because the next call stores
    // the new body in the same pointer. Swapped, the two lines would destroy the new body and
    // leave the old one in the world.
    layer->m_pB2World->DestroyBody(layer->m_pCartBody5);
    layer->crRectB2body(layer->m_pCartBody5, x, kCartAt.y, 124, 95, layer->m_pCart5);
    // The picture is moved along with the body, so the next tick starts with both at x.
    layer->m_pCart5->setPosition(Vec2(x, kCartAt.y));
  }
  // The charged monkey, parked high up on the right out of everyone's way.
  void chargeMonkey() {
    place(layer->m_pMonkeyBody5, Vec2(880, 540), false);
    // The contact handler is called directly, which charges him without a real touch of the wire.
    layer->beginContact5(layer->m_pMonkeyBody5, layer->m_pWireBody5);
    ASSERT_TRUE(layer->m_bMonkeyCharged5);
    // The contact also asks for a fling. Left set, it would throw him out of his parking place on
    // the next tick.
    layer->m_bMonkeyBounce5 = false;
  }
  // Drops the hero from just above onto the wire at x.
  void dropHeroOnWire(float x) {
    // The gap of 2 points lets the hero start clear of the wire, so that the contact begins during
    // the fall.
    place(layer->m_pSpyBody, Vec2(x, kWireTop + kHeroRadius + 2), true);
    // Gives up after 60 frames without failing, so callers have to check lost() themselves.
    for (int i = 0; i < 60 && !lost(); ++i) h.frames(1);
  }
};

TEST(Level05Start, EverythingStandsWhereTheLevelPutsIt) {
  GameHarness h;
  // This call runs no frame, unlike h.gotoScreen() in the next test. The monkey's picture is
  // therefore still at y 398 while his body is at 336.
  rookwarden_goto_screen(5);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectBuilt({
      {layer->m_pDoor, "door1/1.png", kDoorAt, 1},
      {layer->m_vecBlocks.at(0)->m_pBlockSprite, "475.png", {311.5f, 340.5f}, 2},
      {layer->m_vecBlocks.at(1)->m_pBlockSprite, "brick.png", {603.5f, 277.5f}, 2},
      {layer->m_pSpy, "spy_walk/1.png", kHeroAt, 2},
      {layer->m_pSpyButton5, nullptr, kHeroAt, 3},
      {layer->m_pMonkey5, "level5/houzi.png", {611, 398}, 2},
      {layer->m_pCart5, "1819.png", kCartAt, 2},
  }));
  EXPECT_EQ(layer->m_pSpy->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_EQ(layer->m_pMonkey5->getUserData(), &HelloWorld::MYTRUE);
  EXPECT_EQ(layer->m_pCart5->getUserData(), &HelloWorld::MYFALSE);

  // No step has been taken, so a thousandth of a point is enough slack. The hero's body is 430.5 -
  // 35 = 395.5 high and the monkey's 398 - 62 = 336.
  ASSERT_NO_FATAL_FAILURE(expectBodies(
      {
          {layer->m_pWireBody5, b2_staticBody, {480, 140}},
          {layer->m_vecBlocks[0]->m_pBlockBody, b2_staticBody, {311.5f, 340.5f}},
          {layer->m_vecBlocks[1]->m_pBlockBody, b2_staticBody, {603.5f, 277.5f}},
          {layer->m_pSpyBody, b2_dynamicBody, {306, 395.5f}},
          {layer->m_pMonkeyBody5, b2_dynamicBody, {611, 336}},
          {layer->m_pCartBody5, b2_staticBody, kCartAt},
      },
      1e-3, 1e-3));
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pWireBody5), nullptr);
  EXPECT_FLOAT_EQ(layer->m_pMonkeyBody5->GetFixtureList()->GetShape()->m_radius * kPtm,
                  kMonkeyRadius);

  EXPECT_TRUE(layer->m_bCartLeft5);
  EXPECT_FALSE(layer->m_bMonkeyCharged5);
  EXPECT_FALSE(layer->m_bMonkeyBounce5);
  EXPECT_EQ(layer->m_pMonkeySpark5, nullptr);
  EXPECT_EQ(layer->m_pSpySpark5, nullptr);
  EXPECT_TRUE(layer->isScheduled("startLevel5"));

  expectHints(layer, {{"brick.png", {603.5f, 277.5f}}, {"475.png", {311.5f, 340.5f}}});
}

TEST(Level05Start, MonkeyIsDrawnOnHisBodyFromTheFirstTick) {
  GameHarness h;
  h.gotoScreen(5);
  HelloWorld* layer = h.layer();
  // Created 62 points higher, the picture now stands on the body's centre.
  const Vec2 body = points(layer->m_pMonkeyBody5->GetPosition());
  EXPECT_NEAR(layer->m_pMonkey5->getPositionX(), body.x, 1e-3);
  EXPECT_NEAR(layer->m_pMonkey5->getPositionY(), body.y, 1e-3);
  // Rules out a picture still near its starting height: on the body it is at about 336, well under
  // 348.
  EXPECT_LT(layer->m_pMonkey5->getPositionY(), 398 - 50);
}

// The cart's place and direction before one tick, then the place and direction expected after it.
struct CartCase {
  float x;
  bool left;
  float nextX;
  bool nextLeft;
};

class Level05Cart : public Level05, public ::testing::WithParamInterface<CartCase> {};

TEST_P(Level05Cart, MovesOnePointAndTurnsPastItsBounds) {
  takeOverTheTick();
  putCartAt(GetParam().x);
  layer->m_bCartLeft5 = GetParam().left;
  // The tick replaces the cart's body, so an unchanged count shows that the old one was destroyed
  // and not left behind as an unseen obstacle.
  const int bodies = layer->m_pB2World->GetBodyCount();
  layer->startLevel5(0.01f);
  EXPECT_EQ(layer->m_bCartLeft5, GetParam().nextLeft);
  b2Body* cart = layer->m_pCartBody5;
  // A new static body each tick, the old one gone.
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies);
  EXPECT_EQ(cart->GetType(), b2_staticBody);
  EXPECT_EQ(HelloWorld::bodySprite(cart), layer->m_pCart5);
  EXPECT_NEAR(points(cart->GetPosition()).x, GetParam().nextX, 1e-3);
  EXPECT_NEAR(points(cart->GetPosition()).y, kCartAt.y, 1e-3);
}

// The turn is decided from the place before the move, and the bounds themselves do not turn the
// cart. Going left from 200 it still reaches 199, but from 199.5 it turns and goes to 200.5. In
// the same way 760 leads on to 761, and 760.5 back to 759.5.
INSTANTIATE_TEST_SUITE_P(
    Bounds, Level05Cart,
    ::testing::Values(CartCase{546, true, 545, true}, CartCase{200, true, 199, true},
                      CartCase{199.5f, true, 200.5f, false}, CartCase{200, false, 201, false},
                      CartCase{760, false, 761, false}, CartCase{760.5f, false, 759.5f, true},
                      CartCase{760, true, 759, true}));

TEST(Level05CartRun, StartsLeftFromItsPlace) {
  GameHarness h;
  rookwarden_goto_screen(5);
  HelloWorld* layer = h.layer();
  layer->unschedule("startLevel5");
  layer->startLevel5(0.01f);
  EXPECT_NEAR(points(layer->m_pCartBody5->GetPosition()).x, 545, 1e-3);
  layer->startLevel5(0.01f);
  EXPECT_NEAR(points(layer->m_pCartBody5->GetPosition()).x, 544, 1e-3);
  // One tick later the picture stands on the body.
  layer->startLevel5(0.01f);
  // The picture is one tick behind: the third call draws it at 544, where the second call left the
  // body, while the body moves on.
  EXPECT_NEAR(layer->m_pCart5->getPositionX(), 544, 1e-3);
}

TEST_F(Level05, FirstWireContactChargesTheMonkeyOnceAndEveryOneFlingsHim) {
  takeOverTheTick();
  place(layer->m_pMonkeyBody5, Vec2(880, 400), false);
  // Either fixture order matches.
  layer->beginContact5(layer->m_pWireBody5, layer->m_pMonkeyBody5);
  engine::Sprite* sparks = layer->m_pMonkeySpark5;
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(layer->m_bMonkeyCharged5);
  EXPECT_TRUE(layer->m_bMonkeyBounce5);
  EXPECT_EQ(sparks->getPosition(), layer->m_pMonkey5->getPosition());
  EXPECT_EQ(sparks->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(sparks->getScale(), 0.5f);
  EXPECT_EQ(h.countEvents("effect cudian.mp3"), 1u);

  // The charge happens once, but the fling is asked for again by each contact and used up by the
  // next tick.
  for (int touch = 0; touch < 3; ++touch) {
    layer->beginContact5(layer->m_pMonkeyBody5, layer->m_pWireBody5);
    EXPECT_TRUE(layer->m_bMonkeyBounce5);
    // The change in speed is what counts, so whatever speed he already has does not matter.
    const float before = layer->m_pMonkeyBody5->GetLinearVelocity().y;
    layer->startLevel5(0.01f);
    EXPECT_NEAR(layer->m_pMonkeyBody5->GetLinearVelocity().y - before, 50, 1e-3);
    EXPECT_FALSE(layer->m_bMonkeyBounce5);
    // Puts him back, so that the flings do not carry him away from one round to the next.
    place(layer->m_pMonkeyBody5, Vec2(880, 400), false);
  }
  // After four contacts there is still the same sprite, one set of sparks and one sound.
  EXPECT_EQ(layer->m_pMonkeySpark5, sparks);
  EXPECT_EQ(sparksShown(h), 1u);
  EXPECT_EQ(h.countEvents("effect cudian.mp3"), 1u);
  // The sparks cling to him.
  layer->startLevel5(0.01f);
  EXPECT_EQ(sparks->getPosition(), layer->m_pMonkey5->getPosition());
  EXPECT_FALSE(lost());
}

TEST_F(Level05, SleepingMonkeyIsNotFlungButTheFlingIsSpent) {
  takeOverTheTick();
  place(layer->m_pMonkeyBody5, Vec2(880, 400), false);
  layer->beginContact5(layer->m_pMonkeyBody5, layer->m_pWireBody5);
  // Putting a Box2D body to sleep also zeroes its speed, so the 0 checked below means that the
  // tick added nothing.
  layer->m_pMonkeyBody5->SetAwake(false);
  layer->startLevel5(0.01f);
  EXPECT_FALSE(layer->m_pMonkeyBody5->IsAwake());
  EXPECT_EQ(layer->m_pMonkeyBody5->GetLinearVelocity().y, 0);
  // The request is cleared although it had no effect, so he is not flung later when something
  // wakes him.
  EXPECT_FALSE(layer->m_bMonkeyBounce5);
}

TEST_F(Level05, HeroOnTheWireIsElectrocutedWhereHeStands) {
  // At 880 he meets the wire and nothing else. The cart's right edge gets no further than 761 + 62
  // = 823, and the door at 814.5 is 65.5 points away, out of its reach of 60.
  dropHeroOnWire(880);
  ASSERT_TRUE(lost());
  EXPECT_FALSE(won());
  EXPECT_FALSE(layer->isScheduled("startLevel5"));
  ASSERT_NE(layer->m_pSpySpark5, nullptr);
  // The hero stays; the sparks are drawn over him.
  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
  EXPECT_EQ(layer->m_pSpySpark5->getPosition(), layer->m_pSpy->getPosition());
  EXPECT_EQ(layer->m_pSpySpark5->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(layer->m_pSpySpark5->getScale(), 0.5f);
  EXPECT_EQ(h.countEvents("effect cudian.mp3"), 1u);

  // The world stands still from now on.
  const b2Vec2 body = layer->m_pSpyBody->GetPosition();
  const Vec2 sparks = layer->m_pSpySpark5->getPosition();
  h.wait(1);
  EXPECT_EQ(layer->m_pSpyBody->GetPosition().y, body.y);
  EXPECT_EQ(layer->m_pSpySpark5->getPosition(), sparks);
}

TEST_F(Level05, ASecondShockOfTheHeroDoesNothingMore) {
  dropHeroOnWire(880);
  ASSERT_TRUE(lost());
  engine::Sprite* sparks = layer->m_pSpySpark5;
  // Tries both ways of being shocked, by the wire and by a charged monkey. The flag is set by hand
  // because an uncharged monkey would do no harm in any case.
  layer->beginContact5(layer->m_pSpyBody, layer->m_pWireBody5);
  layer->m_bMonkeyCharged5 = true;
  layer->beginContact5(layer->m_pMonkeyBody5, layer->m_pSpyBody);
  EXPECT_EQ(layer->m_pSpySpark5, sparks);
  EXPECT_EQ(sparksShown(h), 1u);
  EXPECT_EQ(h.countEvents("effect cudian.mp3"), 1u);
  EXPECT_EQ(h.countEvents("outcome lose 5"), 1u);
}

class Level05MonkeyTouch : public Level05, public ::testing::WithParamInterface<bool> {};

TEST_P(Level05MonkeyTouch, HurtsOnlyOnceHeIsCharged) {
  const bool charged = GetParam();
  if (charged) chargeMonkey();
  // Hold the monkey in the air on the right and drop the hero onto him.
  const Vec2 monkey(860, 380);
  place(layer->m_pMonkeyBody5, monkey, false);
  place(layer->m_pSpyBody, monkey + Vec2(0, kMonkeyRadius + kHeroRadius + 2), true);
  bool met = false;
  for (int i = 0; i < 60 && !met; ++i) {
    h.frames(1);
    // Box2D lists a contact as soon as the bounding boxes overlap, so IsTouching() is needed to
    // know that the two circles really meet.
    for (b2ContactEdge* e = layer->m_pSpyBody->GetContactList(); e; e = e->next) {
      met = met || (e->other == layer->m_pMonkeyBody5 && e->contact->IsTouching());
    }
  }
  // Without this the uncharged case would also pass if the hero had missed the monkey.
  ASSERT_TRUE(met);
  h.frames(2);
  EXPECT_EQ(lost(), charged);
  EXPECT_EQ(layer->m_pSpySpark5 != nullptr, charged);
  EXPECT_EQ(layer->isScheduled("startLevel5"), !charged);
}

INSTANTIATE_TEST_SUITE_P(Charge, Level05MonkeyTouch, ::testing::Values(false, true));

struct DoorCase {
  float gap;
  bool through;
};

class Level05Door : public Level05, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Level05Door, OpensOnlyCloserThanSixtyPoints) {
  // The gap runs straight up from the door to the hero's picture, and the body goes 35 lower. The
  // limit is strict: 60.0 keeps the door shut, 59.9 opens it.
  const Vec2 hero = kDoorAt + Vec2(0, GetParam().gap);
  place(layer->m_pSpyBody, hero - Vec2(0, 35), false);
  h.frames(1);
  const bool through = GetParam().through;
  EXPECT_EQ(won(), through);
  EXPECT_EQ(h.sawEvent("store ROOKWARDEN_LEVEL 6"), through);
  EXPECT_EQ(layer->isScheduled("startLevel5"), !through);
  EXPECT_EQ(layer->m_pDoor->imageName(), through ? "door1/2.png" : "door1/1.png");
  EXPECT_EQ(layer->m_pDoor->getPosition(), kDoorAt);
  EXPECT_EQ(layer->m_pSpyButton5->isEnabled(), !through);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Level05Door,
                         ::testing::Values(DoorCase{60.0f, false}, DoorCase{59.9f, true}));

TEST_F(Level05, ShockAtTheDoorIsStillALoss) {
  // Already pressing into the wire right under the door, his picture within
  // the door's reach: the contact of the next step decides.
  place(layer->m_pSpyBody, Vec2(kDoorAt.x, kWireTop + kHeroRadius - 3), false);
  // Checks the setup itself. With the picture out of the door's reach, a loss would say nothing
  // about which of the two outcomes goes first.
  ASSERT_LT(std::hypot(0.0f, kWireTop + kHeroRadius - 3 + 35 - kDoorAt.y), 60.0f);
  h.frames(1);
  EXPECT_TRUE(lost());
  EXPECT_FALSE(won());
  EXPECT_FALSE(h.sawEvent("store ROOKWARDEN_LEVEL 6"));
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/1.png");
}

TEST_F(Level05, TapsAfterTheLossChangeNothing) {
  dropHeroOnWire(880);
  ASSERT_TRUE(lost());
  PaintButton* brick = layer->m_vecBlocks[1];
  h.tap(brick->getPosition());
  h.tap(layer->m_pSpyButton5->getPosition());
  EXPECT_NE(brick->m_pBlockSprite, nullptr);
  // The brick's button is still enabled after the loss, so it is not a disabled button that keeps
  // the tap from working.
  EXPECT_TRUE(brick->isEnabled());
  EXPECT_FALSE(h.sawEvent("effect clickbrick.mp3"));
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
}

}  // namespace

// The default rules: a tap sends the hero on at 4 m/s, faster than the cart,
// so that he walks along its top to the door whenever he steps onto it.
TEST(Level05Default, ATapSendsTheHeroOnFasterThanTheCart) {
  GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
  h.gotoScreen(5);
  HelloWorld* layer = h.layer();
  ASSERT_NE(layer, nullptr);
  b2Vec2 before = layer->m_pSpyBody->GetLinearVelocity();
  // Calling the handler directly lets no frame pass between the two readings, so gravity cannot
  // change the difference.
  layer->clickSpyLevel1(layer->m_pSpyButton5, engine::ControlEvent::TouchDown);
  b2Vec2 after = layer->m_pSpyBody->GetLinearVelocity();
  EXPECT_NEAR(after.x - before.x, 4, 1e-4);
  // Here the tap also pushes him down by 30, whereas in level 4 under the same rules it leaves the
  // vertical speed alone.
  EXPECT_NEAR(after.y - before.y, -30, 1e-4);
}

TEST(Level05Default, StepsOntoTheCartAnyTimeInMostOfASecondReachTheDoor) {
  // Frames after the monkey's brick goes: from the cart's arrival under the
  // plank to most of a second later.
  for (int heroTap : {760, 780, 800}) {
    SCOPED_TRACE(heroTap);
    // A new harness for each value, so that one run's cart and monkey do not carry over into the
    // next.
    GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
    h.gotoScreen(5);
    HelloWorld* layer = h.layer();
    ASSERT_NE(layer, nullptr);
    // The cart keeps moving from the start, so these frame counts fix where it is when the hero is
    // sent on. A change in its speed or bounds shifts the times that work.
    h.frames(143);
    h.tap({603.5f, 277.5f});
    h.frames(heroTap);
    // Taps where the hero is now, since he may have moved during the frames before.
    h.tap(layer->m_pSpy->getPosition());
    // Any outcome ends the run within 20 seconds, a loss too, so the win is checked separately.
    ASSERT_TRUE(h.runUntilOutcome(20));
    EXPECT_TRUE(h.sawEvent("outcome win 5"));
  }
}
