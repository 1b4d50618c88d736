// Level 3: the dark room, the light switch, the clock, the guard and his key.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Vec2;

namespace {

// Both are centres in points. Taps and drags start from them, so when the level's layout moves the
// switch or the key, these have to follow.
const Vec2 kSwitch(183.5f, 251);
const Vec2 kKey(269, 118);

// Starts in the dark room. lightUp() has to come before guardDown(), because the guard's body does
// not exist until the switch is tapped.
struct Level3 : LevelSession {
  Level3() : LevelSession({3}) {}
  void lightUp() {
    h.wait(0.6);
    h.tap(kSwitch);
  }
  // Puts the guard down on the floor well left of the post.
  void guardDown() {
    // 60 is under the height of 110 below which he counts as fallen, so the key is there once the
    // two frames have run.
    holdBodyAt(layer->m_pGuardBody3, {300, 60});
    h.frames(2);
  }
};

}  // namespace

TEST(Level03Dark, OnlyTheHeroTheSwitchAndTheLampShow) {
  Level3 level;
  const Placed pictures[] = {
      {"spy_walk/1.png", {81, 102.5f}, 2},
      {"level3/darkbackground.png", {480, 320}, 1},
      {"level3/diandengkaiguan/1.png", {183.5f, 251}, 2},
      {"level3/dianden/1.png", {454, 477}, 3},
  };
  // The slack is 0 because nothing can have moved: the walls are the one body in the world so far.
  // The lit room needs 30.
  expectShown(level.h, pictures, 0);
  HelloWorld* layer = level.layer;
  ASSERT_NE(layer->m_pSwitchButton3, nullptr);
  EXPECT_EQ(layer->m_pSwitchButton3->getPosition(), kSwitch);
  EXPECT_EQ(layer->m_pSwitchButton3->getContentSize().width, 77);
  EXPECT_EQ(layer->m_pSwitchButton3->getContentSize().height, 204);
  EXPECT_EQ(layer->m_pSwitchButton3->getLocalZOrder(), 2);
  // Nothing of the room exists yet, and nothing runs.
  EXPECT_EQ(layer->m_pSpyBody, nullptr);
  EXPECT_EQ(layer->m_pSpyButton3, nullptr);
  EXPECT_EQ(layer->m_pDoor, nullptr);
  EXPECT_FALSE(layer->isScheduled("startLevel3"));
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), 1);  // the walls

  // The clock's hint is given at (519, 272), while the lit room has the clock itself at (593,
  // 496), so the two cannot share a constant.
  ASSERT_NO_FATAL_FAILURE(expectHints(
      layer, {{"level3/diandengkaiguan/1.png", {183.5f, 251}}, {"level3/clock.png", {519, 272}}}));
  expectHintsHidden(layer);
}

TEST(Level03Dark, TappingTheHeroDoesNothing) {
  Level3 level;
  level.h.wait(0.6);
  // Kept to show that the tap does not swap the sprite for another one. The hero's button is still
  // null in the dark, so there is nothing to take the tap.
  engine::Sprite* hero = level.layer->m_pSpy;
  level.h.tap({81, 102.5f});
  level.h.wait(1);
  EXPECT_EQ(level.layer->m_pSpy, hero);
  EXPECT_EQ(hero->getPosition(), Vec2(81, 102.5f));
  EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
}

TEST(Level03Light, SwitchBuildsTheRoomWhereTheLevelPutsIt) {
  Level3 level;
  level.lightUp();
  const Placed pictures[] = {
      {"level3/dianden/2.png", {454, 477}, 3},
      {"level3/diandengkaiguan/1.png", {183.5f, 251}, 2},
      {"spy_walk/1.png", {81, 102.5f}, 2},
      {"door1/1.png", {836.5f, 118.5f}, 1},
      {"level3/enemy3_daodi/1.png", {552.5f, 246.5f}, 2},
      {"level3/hengan.png", {610, 189.5f}, 0},
      {"475.png", {583.5f, 442.5f}, 2},
      {"brick.png", {470.5f, 216.5f}, 2},
      {"brick.png", {544.5f, 403.5f}, 2},
      {"brick.png", {625.5f, 403.5f}, 2},
      {"brick.png", {528.5f, 481.5f}, 2},
      {"level3/clock.png", {593, 496}, 2},
      {"level3/yaoshikong.png", {532.5f, 107.5f}, 0},
  };
  // The guard falls onto the beam and the hero onto the floor at once.
  expectShown(level.h, pictures, 30);
  HelloWorld* layer = level.layer;
  EXPECT_EQ(layer->m_pDarkness3, nullptr);
  EXPECT_TRUE(level.h.nodesWithImage("level3/darkbackground.png").empty());
  EXPECT_TRUE(level.h.nodesWithImage("level3/dianden/1.png").empty());
  // The hero is already shown in the dark, so building the room must not leave a second picture of
  // him behind.
  EXPECT_EQ(level.h.nodesWithImage("spy_walk/1.png").size(), 1u);
  // One 475.png and the four brick.png of the list above.
  EXPECT_EQ(layer->m_vecBlocks.size(), 5u);
  EXPECT_TRUE(layer->isScheduled("startLevel3"));
  EXPECT_FALSE(layer->m_pSwitchButton3->isEnabled());
  EXPECT_GT(layer->m_pSwitch3->getNumberOfRunningActions(), 0u);

  ASSERT_NE(layer->m_pSpyBody, nullptr);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pSpyBody), layer->m_pSpy);
  EXPECT_EQ(layer->m_pSpyButton3->getLocalZOrder(), 3);
  // The user data points to one of the class's shared flags, so the address is compared, not a
  // value. It becomes null once he lies on the floor.
  EXPECT_EQ(layer->m_pGuard3->getUserData(), &HelloWorld::MYTRUE);
  ASSERT_NE(layer->m_pKeyholeBody3, nullptr);
  EXPECT_EQ(layer->m_pKeyholeBody3->GetType(), b2_staticBody);
  // This body drives no picture, so its place is read from the body itself. Box2D works in metres,
  // and kPtm turns them into points.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pKeyholeBody3), nullptr);
  EXPECT_NEAR(layer->m_pKeyholeBody3->GetPosition().x * kPtm, 532.5, 1e-3);
  EXPECT_NEAR(layer->m_pKeyholeBody3->GetPosition().y * kPtm, 107.5, 1e-3);
  // The size gives the bounds used by the keyhole tests: 532.5 - 20.5 = 512 to 553 across, and
  // 107.5 - 73.5 = 34 to 181 up.
  EXPECT_EQ(layer->m_pKeyhole3->getContentSize().width, 41);
  EXPECT_EQ(layer->m_pKeyhole3->getContentSize().height, 147);
  EXPECT_EQ(layer->m_pKey3, nullptr);
}

TEST(Level03Light, ASecondTapOnTheSwitchDoesNothing) {
  Level3 level;
  level.lightUp();
  // Taken after the first tap. Building the room again would show up as another lamp or hero body,
  // a higher body count or a second door.
  engine::Sprite* lamp = level.layer->m_pLamp3;
  b2Body* hero = level.layer->m_pSpyBody;
  int bodies = level.layer->m_pB2World->GetBodyCount();
  level.h.tap(kSwitch);
  level.h.wait(0.2);
  EXPECT_EQ(level.layer->m_pLamp3, lamp);
  EXPECT_EQ(level.layer->m_pSpyBody, hero);
  EXPECT_EQ(level.layer->m_pB2World->GetBodyCount(), bodies);
  EXPECT_EQ(level.h.nodesWithImage("door1/1.png").size(), 1u);
}

struct FloorCase {
  float y;  // of the guard's centre
  bool down;
};

class Level03GuardFloor : public ::testing::TestWithParam<FloorCase> {};

TEST_P(Level03GuardFloor, CountsAsFallenOnlyBelowOneHundredAndTen) {
  Level3 level;
  level.lightUp();
  holdBodyAt(level.layer->m_pGuardBody3, {300, GetParam().y});
  level.h.frames(2);
  const bool down = GetParam().down;
  EXPECT_EQ(level.layer->m_bGuardDown3, down);
  EXPECT_EQ(level.layer->m_pKey3 != nullptr, down);
  // The lying picture replaces the standing one, so exactly one of the two is on screen in either
  // case.
  EXPECT_EQ(level.h.nodesWithImage("level3/enemy3_daodi/6.png").size(), down ? 1u : 0u);
  EXPECT_EQ(level.h.nodesWithImage("level3/enemy3_daodi/1.png").size(), down ? 0u : 1u);
  if (down) {
    EXPECT_EQ(level.layer->m_pKey3->getPosition(), kKey);
    EXPECT_EQ(level.layer->m_pKey3->getLocalZOrder(), 2);
    // The body has to be tied to the new sprite, or the lying guard would no longer follow it.
    EXPECT_EQ(HelloWorld::bodySprite(level.layer->m_pGuardBody3), level.layer->m_pGuard3);
    EXPECT_EQ(level.layer->m_pGuard3->getUserData(), nullptr);  // lying, he no longer turns
  }
}

// The limit is strict: at 110.0 he still stands and there is no key, at 109.9 he is down. 218 is a
// height well above the limit.
INSTANTIATE_TEST_SUITE_P(Bounds, Level03GuardFloor,
                         ::testing::Values(FloorCase{110.0f, false}, FloorCase{109.9f, true},
                                           FloorCase{218.0f, false}));

TEST(Level03Guard, TheKeyComesOnceEvenIfHeBounces) {
  Level3 level;
  level.lightUp();
  level.guardDown();
  MoveButton* key = level.layer->m_pKey3;
  ASSERT_NE(key, nullptr);
  // Lifting him over 110 and dropping him again crosses the limit a second time. The same key
  // pointer and the single pictures show that this second crossing adds nothing.
  holdBodyAt(level.layer->m_pGuardBody3, {300, 200});
  level.h.frames(2);
  holdBodyAt(level.layer->m_pGuardBody3, {300, 60});
  level.h.frames(2);
  EXPECT_EQ(level.layer->m_pKey3, key);
  EXPECT_EQ(level.h.nodesWithImage("level3/yaosi.png").size(), 1u);
  EXPECT_EQ(level.h.nodesWithImage("level3/enemy3_daodi/6.png").size(), 1u);
}

struct KeyCase {
  Vec2 dropAt;
  bool opens;
};

class Level03Keyhole : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Level03Keyhole, OpensOnlyWhenTheKeysCentreIsInTheKeyhole) {
  Level3 level;
  level.lightUp();
  level.guardDown();
  // Up and over first, so that only the end of the drag can reach the keyhole.
  const Vec2 via(400, 250);
  // Straight from the key to (532.5, 182), the drag would be at about y 177 when it reaches x 512,
  // which is inside the keyhole. Coming from (400, 250) it is still at about 192 there, above the
  // top edge of 181.
  level.h.drag(kKey, via, 1);
  level.h.drag(via, GetParam().dropAt, 1);
  const bool opens = GetParam().opens;
  HelloWorld* layer = level.layer;
  // Opening removes the body that bars the way, but the key and the keyhole are just hidden, so
  // their pointers can still be read here.
  EXPECT_EQ(layer->m_pKeyholeBody3 == nullptr, opens);
  EXPECT_EQ(layer->m_pKey3->isVisible(), !opens);
  EXPECT_EQ(layer->m_pKeyhole3->isVisible(), !opens);
  EXPECT_EQ(level.h.countEvents("effect opendoor.mp3"), opens ? 1u : 0u);
  if (!opens) {
    // A key let go elsewhere stays where it was dropped and does not jump back to its start.
    EXPECT_EQ(layer->m_pKey3->getPosition(), GetParam().dropAt);
  }
}

// The keyhole spans x 512 to 553 and y 34 to 181, edges included.
INSTANTIATE_TEST_SUITE_P(Bounds, Level03Keyhole,
                         ::testing::Values(KeyCase{{511.5f, 107.5f}, false},
                                           KeyCase{{512, 107.5f}, true},
                                           KeyCase{{532.5f, 181}, true},
                                           KeyCase{{532.5f, 182}, false}));

TEST(Level03Keyhole, PassingOverItOnTheWayIsEnough) {
  Level3 level;
  level.lightUp();
  level.guardDown();
  level.h.down(kKey);
  // Each move is about 5.5 points, (600 - 269) / 60, so the drag cannot step over a keyhole 41
  // points wide. The first move inside it is the 45th, at about x 517.
  for (int i = 1; i <= 60; ++i) level.h.move(kKey + (Vec2(600, 118) - kKey) * (i / 60.0f));
  level.h.up({600, 118});
  EXPECT_EQ(level.layer->m_pKeyholeBody3, nullptr);
  EXPECT_FALSE(level.layer->m_pKey3->isVisible());
  EXPECT_LT(level.layer->m_pKey3->getPositionX(), 553.01f);  // it stopped where it went in
  EXPECT_EQ(level.h.countEvents("effect opendoor.mp3"), 1u);
}

TEST(Level03Post, BarsTheHeroUntilTheKeyIsIn) {
  Level3 level;
  level.lightUp();
  level.h.wait(0.5);
  b2Body* hero = level.layer->m_pSpyBody;
  for (int i = 0; i < 5; ++i) {
    // The push is given anew for each second, so that one stop at the post does not end the
    // attempt.
    hero->SetLinearVelocity(b2Vec2(4, 0));
    level.h.wait(1);
    // The point 25 to the right of the body's centre may pass the keyhole's left edge at 512 by
    // less than half a point.
    EXPECT_LT(hero->GetPosition().x * kPtm + 25, 512.5f);
  }
  EXPECT_FALSE(level.h.sawEvent("outcome win 3"));
}

TEST(Level03Door, WonWithinSixtyPointsAndThenTapsChangeNothing) {
  Level3 level;
  level.lightUp();
  const Vec2 door(836.5f, 118.5f);
  // The hero's picture stands 35 points above his body, and the distance to the door is taken from
  // the picture. Lowering the body by 35 therefore puts the picture exactly 60 above the door,
  // which is not yet close enough; 59.9 is.
  holdBodyAt(level.layer->m_pSpyBody, door + Vec2(0, 60 - 35));
  level.h.frames(2);
  EXPECT_FALSE(level.h.sawEvent("outcome win 3"));
  holdBodyAt(level.layer->m_pSpyBody, door + Vec2(0, 59.9f - 35));
  level.h.frames(2);
  ASSERT_TRUE(level.h.sawEvent("outcome win 3"));
  EXPECT_TRUE(level.h.sawEvent("store ROOKWARDEN_LEVEL 4"));
  EXPECT_TRUE(level.h.sawEvent("effect jumpdoor.mp3"));
  EXPECT_TRUE(shownAt(level.h, {"door1/2.png", door, 1}, 0));
  EXPECT_FALSE(level.layer->m_pSpyButton3->isEnabled());

  // The centres of the 475.png block and of the lowest brick, both of which would be taken away by
  // a tap during play.
  level.h.tap({583.5f, 442.5f});
  level.h.tap({470.5f, 216.5f});
  level.h.wait(0.5);
  EXPECT_FALSE(level.h.sawEvent("effect clickbrick.mp3"));
  for (PaintButton* block : level.layer->m_vecBlocks) EXPECT_NE(block->m_pBlockBody, nullptr);
  EXPECT_EQ(level.h.countEvents("outcome win 3"), 1u);
}
