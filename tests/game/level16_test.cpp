// Level 16: the flower, the woman's two reactions at 100 points and the door.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

// These are the centres of the pictures. The hero's body sits 35 points below his picture, so his
// centre at y 102.5 goes with a body at y 67.5.
const Vec2 kHeroAt{127, 102.5f};
const Vec2 kFlowerAt{323.5f, 57};
const Vec2 kGirlAt{710.5f, 116};
const Vec2 kDoorAt{862.5f, 115.5f};

// A text shorter than the prefix gives false without throwing, because compare clamps the count to
// the text's length. An empty prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

struct Level16 : LevelTest<16> {
  void tapFlower() { h.tap(kFlowerAt); }
};

TEST_F(Level16, BuildsTheRoomAsLaidOut) {
  // Each row gives image, centre, z-order, size and opacity. The flower is listed twice at one
  // place, so z-order and opacity are what tell the real one from its hint.
  expectObjects(h, withinDistance(0.5f),
                {
                    {"door1/1.png", kDoorAt, 1, {131, 171}, 255},
                    {"spy_walk/1.png", kHeroAt, 2, {76, 139}, 255},
                    {"hua1.png", kFlowerAt, 2, {119, 76}, 255},
                    {"level16/nvkaiqiang/1.png", kGirlAt, 2, {181, 170}, 255},
                    // The flower's hint picture, hidden until the hint button.
                    {"hua1.png", kFlowerAt, 0, {119, 76}, 0},
                });
  ASSERT_EQ(layer->m_vecHintSprites.size(), 1u);
  EXPECT_EQ(layer->m_vecHintSprites[0]->imageName(), "hua1.png");
  EXPECT_EQ(layer->m_pFlowerButton16->imageName(), "hua1.png");

  ASSERT_NE(layer->m_pSpyButton16, nullptr);
  EXPECT_EQ(layer->m_pSpyButton16->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(layer->m_pSpyButton16->getContentSize().width, 76);
  EXPECT_FLOAT_EQ(layer->m_pSpyButton16->getContentSize().height, 139);
  ASSERT_NE(layer->m_pSpyBody, nullptr);
  EXPECT_EQ(layer->m_pSpyBody->GetType(), b2_dynamicBody);
  EXPECT_NEAR(layer->m_pSpyBody->GetPosition().x * kPtm, 127, 0.01);
  EXPECT_NEAR(layer->m_pSpyBody->GetPosition().y * kPtm, 67.5, 0.5);
  // Box2D keeps the radius in metres, so it is scaled back to points before comparing: 25 points
  // are 0.78125 m at 32 points a metre.
  EXPECT_FLOAT_EQ(layer->m_pSpyBody->GetFixtureList()->GetShape()->m_radius * kPtm, 25);
  // The user data is a marker compared by its address, not by the value stored there.
  EXPECT_EQ(layer->m_pSpy->getUserData(), &HelloWorld::MYFALSE);
  EXPECT_FALSE(layer->m_bFlowerTaken16);
  EXPECT_FALSE(layer->m_bFlowerGiven16);
  EXPECT_TRUE(layer->isScheduled("startLevel16"));
}

TEST_F(Level16, FlowerTapTurnsTheHeroIntoTheRunnerWhereHeStands) {
  h.wait(0.6);
  tapFlower();
  ASSERT_TRUE(layer->m_bFlowerTaken16);
  Node* runner = layer->m_pSpy;
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->imageName(), "level16/nahuapao/1.png");
  EXPECT_EQ(runner->getLocalZOrder(), 1);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), runner);
  EXPECT_EQ(nodeAt(h, "spy_walk/1.png", kHeroAt, 20), nullptr);

  // He runs on the spot until tapped; the flower stays on the floor.
  h.wait(1);
  EXPECT_NEAR(runner->getPositionX(), 127, 1);
  // After a second the animation may show any of its pictures, so only the folder is checked. The
  // image name stays that of picture 1, which is why the lookup at the end still finds him.
  EXPECT_TRUE(startsWith(runner->frameName(), "level16/nahuapao/"));
  EXPECT_NE(nodeAt(h, "hua1.png", kFlowerAt), nullptr);

  // A second tap on the flower changes nothing.
  tapFlower();
  // The same pointer shows that the runner was not replaced by a new node that merely looks alike.
  EXPECT_EQ(layer->m_pSpy, runner);
  EXPECT_EQ(h.nodesWithImage("level16/nahuapao/1.png").size(), 1u);
}

// The flags are set by hand and the handler is called directly, so each row tests the choice of
// walk without playing through the flower and the woman.
TEST_F(Level16, HeroTapPicksTheWalkByTheFlower) {
  struct Case {
    bool taken, given;
    const char* walk;
  };
  const Case cases[] = {
      {false, false, "spy_walk/1.png"},
      {true, false, "level16/nahuapao/1.png"},
      {true, true, "spy_walk/1.png"},
  };
  h.wait(0.6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk);
    layer->m_bFlowerTaken16 = c.taken;
    layer->m_bFlowerGiven16 = c.given;
    // The tap adds 3 metres per second. Reading the speed first keeps any drift from the wait out
    // of the result.
    float vx = layer->m_pSpyBody->GetLinearVelocity().x;
    layer->clickSpyLevel1(layer->m_pSpyButton16, engine::ControlEvent::TouchDown);
    EXPECT_NEAR(layer->m_pSpyBody->GetLinearVelocity().x, vx + 3, 0.01);
    ASSERT_NE(layer->m_pSpy, nullptr);
    EXPECT_EQ(layer->m_pSpy->imageName(), c.walk);
    // The walk made by a tap stands at z-order 2, while the runner made by the flower tap stands
    // at 1.
    EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
    EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);
    // Stops him so that pushes do not add up over the rows and carry him towards the woman.
    layer->m_pSpyBody->SetLinearVelocity(b2Vec2(0, 0));
  }
}

// Without the flower the woman shoots a hero strictly closer than 100.
TEST_F(Level16, WomanShootsTheEmptyHandedHeroWithinOneHundred) {
  // The harmless distance has to come first, since a shot ends the level. Exactly 100 puts him at
  // x 610.5; the next placement, 610.6, is already too close.
  fixHeroPoint(layer, kGirlAt - Vec2(100, 0));
  h.frames(3);
  EXPECT_FALSE(lost());
  fixHeroPoint(layer, kGirlAt - Vec2(99.9f, 0));
  h.frames(1);
  ASSERT_TRUE(lost());
  EXPECT_EQ(h.countEvents("outcome lose 16"), 1u);
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_FALSE(layer->isScheduled("startLevel16"));

  // The layer lets go of its pointer, yet a picture with the same image name still stands in her
  // place. Running actions are what tell the firing woman from the still one.
  EXPECT_EQ(layer->m_pGirl16, nullptr);
  Node* firing = nodeAt(h, "level16/nvkaiqiang/1.png", kGirlAt);
  ASSERT_NE(firing, nullptr);
  EXPECT_GT(firing->getNumberOfRunningActions(), 0u);

  ASSERT_NE(layer->m_pSpy, nullptr);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  // The fallen hero lies at z-order 0 here, whereas levels 15 and 17 put him at 2.
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 0);
  EXPECT_NEAR(layer->m_pSpy->getPositionX(), kGirlAt.x - 99.9f, 0.5);
  EXPECT_FALSE(layer->m_pSpyButton16->isEnabled());
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), nullptr);
}

TEST_F(Level16, WalkingUpWithoutTheFlowerLoses) {
  h.wait(0.6);
  h.tap(kHeroAt);
  ASSERT_TRUE(h.runUntilOutcome(20));
  EXPECT_TRUE(lost());
  // He was stopped short of her.
  EXPECT_LT(layer->m_pSpy->getPositionX(), kGirlAt.x - 90);
}

TEST_F(Level16, WomanTakesTheFlowerOnceWithinOneHundred) {
  h.wait(0.6);
  tapFlower();
  // With the flower taken, the same limit of 100 leads to the handover instead of the shot.
  fixHeroPoint(layer, kGirlAt - Vec2(100, 0));
  h.frames(3);
  EXPECT_FALSE(layer->m_bFlowerGiven16);
  fixHeroPoint(layer, kGirlAt - Vec2(99.9f, 0));
  h.frames(1);
  ASSERT_TRUE(layer->m_bFlowerGiven16);
  EXPECT_FALSE(lost());

  ASSERT_NE(layer->m_pGirl16, nullptr);
  EXPECT_EQ(layer->m_pGirl16->imageName(), "level16/nvnahua.png");
  EXPECT_EQ(layer->m_pGirl16->getLocalZOrder(), 2);
  EXPECT_NEAR(distance(layer->m_pGirl16->getPosition(), kGirlAt), 0, 0.01);
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);

  // Staying near her does not hand it over again.
  Node* standing = layer->m_pSpy;
  Node* holding = layer->m_pGirl16;
  h.wait(1);
  EXPECT_EQ(layer->m_pSpy, standing);
  EXPECT_EQ(layer->m_pGirl16, holding);
  EXPECT_EQ(h.nodesWithImage("level16/nvnahua.png").size(), 1u);
  EXPECT_FALSE(lost());
  EXPECT_FALSE(won());
}

TEST_F(Level16, DoorWinsStrictlyWithinSixty) {
  h.wait(0.6);
  tapFlower();
  // The flower must be handed over first: at x 802.5, where the door check starts, he is about 92
  // from the woman, and empty-handed he would be shot.
  fixHeroPoint(layer, kGirlAt - Vec2(50, 0));
  h.frames(1);
  ASSERT_TRUE(layer->m_bFlowerGiven16);
  fixHeroPoint(layer, kDoorAt - Vec2(60, 0));
  h.frames(3);
  EXPECT_FALSE(won());
  fixHeroPoint(layer, kDoorAt - Vec2(59.9f, 0));
  h.frames(1);
  ASSERT_TRUE(won());
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 17"));
  EXPECT_EQ(h.countEvents("effect jumpdoor.mp3"), 1u);
  EXPECT_EQ(layer->m_pSpy, nullptr);
  EXPECT_FALSE(layer->m_pSpyButton16->isEnabled());
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pDoor->getLocalZOrder(), 1);
  // The cloud appears where the hero last stood, not at the door's centre.
  EXPECT_NE(nodeAt(h, "cloud_disappear/1.png", kDoorAt - Vec2(59.9f, 0)), nullptr);
  EXPECT_FALSE(layer->isScheduled("startLevel16"));
}

TEST_F(Level16, FlowerTapAfterTheLossIsIgnored) {
  fixHeroPoint(layer, kGirlAt - Vec2(50, 0));
  h.frames(1);
  ASSERT_TRUE(lost());
  h.wait(0.6);
  tapFlower();
  // The flag must stay down as well as the picture, or the tap would have changed the level's
  // state unseen.
  EXPECT_FALSE(layer->m_bFlowerTaken16);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(h.countEvents("outcome lose 16"), 1u);
}

}  // namespace
