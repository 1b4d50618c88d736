// Level 17: the dark room, the light switch, the guard and his banknote, the
// gun, the key and the door.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

// The gun and the key do not exist at the start; their two positions are where they appear once
// the guard has the money and once he is shot.
const Vec2 kHeroAt{161, 416.5f};
const Vec2 kSwitchAt{338.5f, 485};
const Vec2 kBrickAt{379.5f, 287.5f};
const Vec2 kPlankAt{134.5f, 326.5f};
const Vec2 kGuardAt{252, 98};
const Vec2 kMoneyAt{380, 321.5f};
const Vec2 kKeyholeAt{649.5f, 106.5f};
const Vec2 kGunAt{300.5f, 46.5f};
const Vec2 kKeyAt{436, 50};
const Vec2 kDoorAt{836.5f, 118.5f};

// Walks the world's own list and compares addresses without reading the body, so it can be asked
// about a pointer whose body may be gone. Null gives false.
bool inWorld(b2World* world, const b2Body* body) {
  for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
    if (b == body) return true;
  }
  return false;
}

// Bodies settle by a hair in the first ticks.
const Near kSettled = withinDistance(2);

struct Level17 : LevelTest<17> {
  // The hero's body is made by the switch tap, so tests that need bodies start here. A failed
  // ASSERT leaves only this helper, not the calling test.
  void lightUp() {
    h.wait(0.6);
    h.tap(kSwitchAt);
    ASSERT_NE(layer->m_pSpyBody, nullptr);
  }
  // The guard has the money: what the brick tap leads to, without waiting.
  void guardHasMoney() {
    lightUp();
    b2Body* money = layer->m_pMoneyBody17;
    // The two circles touch when their centres are 65 + 16.5 = 81.5 apart, so 90 leaves a gap of
    // 8.5 and the contact begins during a step.
    money->SetTransform(metres(layer->m_pEnemy17->getPosition() + Vec2(0, 90)), 0);
    // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
    money->SetAwake(true);
    for (int i = 0; i < 120 && !layer->m_bMoneyTaken17; ++i) h.frames(1);
    ASSERT_TRUE(layer->m_bMoneyTaken17);
    ASSERT_NE(layer->m_pGun17, nullptr);
  }
  // What a drag does on each step: move the button there and report it.
  void dropAt(MoveButton* button, Vec2 at) {
    // The handler receives just the button, so the new position has to be set before the call.
    button->setPosition(at);
    layer->onMoveButton(button);
  }
};

TEST_F(Level17, OpensOnTheDarkRoom) {
  expectObjects(h, kSettled,
                {
                    {"spy_walk/1.png", kHeroAt, 2, {76, 139}, 255},
                    {"level17/darkbackground.png", {480, 320}, 1, {960, 640}, 255},
                    {"level17/diandengkaiguan/1.png", kSwitchAt, 2, {77, 204}, 255},
                    {"empty.png", kSwitchAt, 2, {77, 204}, 255},
                    {"level17/dianden/1.png", {487, 476}, 3, {52, 260}, 255},
                    // The hints, hidden: first the switch, then the brick.
                    {"level17/diandengkaiguan/1.png", kSwitchAt, 0, {77, 204}, 0},
                    {"brick.png", kBrickAt, 0, {33, 37}, 0},
                });
  ASSERT_EQ(layer->m_vecHintSprites.size(), 2u);
  EXPECT_EQ(layer->m_vecHintSprites[0]->imageName(), "level17/diandengkaiguan/1.png");
  EXPECT_EQ(layer->m_vecHintSprites[1]->imageName(), "brick.png");
  // The layer's pointer to the dark picture doubles as a sign of the light: it is null once the
  // switch has been used.
  EXPECT_EQ(layer->m_pDarkness3->imageName(), "level17/darkbackground.png");
  // Nothing moves in the dark: no hero body, no tap area, no tick.
  EXPECT_EQ(layer->m_pSpyBody, nullptr);
  EXPECT_EQ(layer->m_pSpyButton17, nullptr);
  EXPECT_FALSE(layer->isScheduled("startLevel17"));
  EXPECT_FALSE(layer->m_bEnemyRunning17);
  EXPECT_FALSE(layer->m_bMoneyTaken17);
}

TEST_F(Level17, TappingTheHeroInTheDarkDoesNothing) {
  h.wait(0.6);
  // A tap that works replaces the hero's node, so an unchanged pointer means that the tap had no
  // effect.
  Node* hero = layer->m_pSpy;
  h.tap(kHeroAt);
  h.wait(0.5);
  EXPECT_EQ(layer->m_pSpy, hero);
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
  EXPECT_EQ(layer->m_pSpyBody, nullptr);
  EXPECT_NE(layer->m_pDarkness3, nullptr);
}

TEST_F(Level17, SwitchLightsAndBuildsTheRoom) {
  lightUp();
  EXPECT_EQ(layer->m_pDarkness3, nullptr);
  EXPECT_TRUE(h.nodesWithImage("level17/darkbackground.png").empty());
  EXPECT_TRUE(h.nodesWithImage("level17/dianden/1.png").empty());
  // Lighting swaps the lamp for a picture with another size and centre, and lays a tap area over
  // the hero at z-order 3, above his picture at 2.
  expectObjects(h, kSettled,
                {
                    {"level17/dianden/2.png", {489.5f, 472}, 3, {57, 268}, 255},
                    {"level17/diandengkaiguan/1.png", kSwitchAt, 2, {77, 204}, 255},
                    {"spy_walk/1.png", kHeroAt, 2, {76, 139}, 255},
                    {"empty.png", kHeroAt, 3, {76, 139}, 255},
                    {"door1/1.png", kDoorAt, 1, {131, 171}, 255},
                    {"level17/enemy17.png", kGuardAt, 2, {106, 130}, 255},
                    {"475.png", kPlankAt, 2, {163, 41}, 255},
                    {"brick.png", kBrickAt, 2, {33, 37}, 255},
                    {"level17/2099.png", kMoneyAt, 2, {66, 33}, 255},
                    {"level17/yaoshikong.png", kKeyholeAt, 0, {41, 147}, 255},
                });
  // The switch now plays its animation.
  EXPECT_EQ(layer->m_pSwitch17->imageName(), "level17/diandengkaiguan/1.png");
  // The image name is the same before and after the tap, so the running action is the evidence
  // that the switch is animated.
  EXPECT_GT(layer->m_pSwitch17->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(layer->m_pSwitchButton17->isEnabled());
  EXPECT_TRUE(layer->isScheduled("startLevel17"));

  struct Body {
    const char* what;
    b2Body* body;
    b2BodyType type;
    float radius;  // circles only
    Vec2 at;
  };
  // The guard's and the banknote's radii are half their pictures' heights: 130 / 2 = 65 and 33 / 2
  // = 16.5. A radius of 0 marks a body that is no circle and skips that check.
  const Body bodies[] = {
      {"hero", layer->m_pSpyBody, b2_dynamicBody, 25, kHeroAt - Vec2(0, 35)},
      {"guard", layer->m_pEnemyBody17, b2_dynamicBody, 65, kGuardAt},
      {"money", layer->m_pMoneyBody17, b2_dynamicBody, 16.5f, kMoneyAt},
      {"barrier", layer->m_pKeyholeBody17, b2_staticBody, 0, kKeyholeAt},
  };
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.what);
    ASSERT_NE(b.body, nullptr);
    EXPECT_EQ(b.body->GetType(), b.type);
    // The margin is wide because the dynamic bodies have been free to move since the tap.
    EXPECT_LT(distance(points(b.body->GetPosition()), b.at), 10);
    if (b.radius > 0) {
      EXPECT_FLOAT_EQ(b.body->GetFixtureList()->GetShape()->m_radius * kPtm, b.radius);
    }
  }
  // The barrier's body carries no picture, so opening it takes two steps: the body is destroyed
  // and the keyhole picture is hidden.
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pKeyholeBody17), nullptr);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody17), layer->m_pEnemy17);
  EXPECT_EQ(layer->m_vecBlocks.size(), 2u);
}

TEST_F(Level17, SecondSwitchTapDoesNothing) {
  lightUp();
  b2Body* hero = layer->m_pSpyBody;
  // Building the room twice would add bodies to the world even if the hero's pointer stayed the
  // same, so the count is compared too.
  int bodies = layer->m_pB2World->GetBodyCount();
  h.tap(kSwitchAt);
  h.frames(1);
  EXPECT_EQ(layer->m_pSpyBody, hero);
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies);
  EXPECT_EQ(h.nodesWithImage("level17/dianden/2.png").size(), 1u);
  EXPECT_EQ(h.nodesWithImage("door1/1.png").size(), 1u);
}

// The guard sees the banknote only once its picture is below y 100.
TEST_F(Level17, GuardRunsOnlyOnceTheMoneyIsBelowOneHundred) {
  lightUp();
  b2Body* money = layer->m_pMoneyBody17;
  // A static body ignores gravity, so the banknote's height is exactly what the test sets.
  money->SetType(b2_staticBody);
  h.tap(kBrickAt);  // the brick goes, but the money is held in mid-air
  // At x 600 the banknote is far from the guard at x 252, so he cannot take it during the check. A
  // height of exactly 100 does not yet count as below.
  money->SetTransform(metres(Vec2(600, 100)), 0);
  h.wait(0.5);
  EXPECT_FALSE(layer->m_bEnemyRunning17);
  EXPECT_FLOAT_EQ(layer->m_pEnemyBody17->GetLinearVelocity().x, 0);

  money->SetTransform(metres(Vec2(600, 99.9f)), 0);
  h.frames(1);
  ASSERT_TRUE(layer->m_bEnemyRunning17);
  EXPECT_GT(layer->m_pEnemyBody17->GetLinearVelocity().x, 0);
  ASSERT_NE(layer->m_pEnemy17, nullptr);
  EXPECT_EQ(layer->m_pEnemy17->imageName(), "level17/enemy17_run/1.png");
  EXPECT_EQ(layer->m_pEnemy17->getLocalZOrder(), 2);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody17), layer->m_pEnemy17);
  EXPECT_TRUE(h.nodesWithImage("level17/enemy17.png").empty());

  // He is pushed every tick, but his picture is swapped only once.
  Node* runner = layer->m_pEnemy17;
  float before = layer->m_pEnemyBody17->GetLinearVelocity().x;
  h.frames(3);
  // The speed still grows over the next three frames, which shows the push repeating, while the
  // unchanged pointer below shows that the swap does not.
  EXPECT_GT(layer->m_pEnemyBody17->GetLinearVelocity().x, before);
  EXPECT_EQ(layer->m_pEnemy17, runner);
  EXPECT_EQ(h.nodesWithImage("level17/enemy17_run/1.png").size(), 1u);
}

TEST_F(Level17, BrickTapDropsTheMoneyAndTheGuardFetchesIt) {
  lightUp();
  h.tap(kBrickAt);
  EXPECT_EQ(h.countEvents("effect clickbrick.mp3"), 1u);
  // Not yet: the banknote is still falling.
  h.frames(2);
  // From y 321.5 the banknote has more than 220 points to fall before the guard reacts, far more
  // than two frames allow.
  EXPECT_FALSE(layer->m_bEnemyRunning17);
  // Stops at the first frame with the money taken and gives up after 300, so a guard who never
  // gets there fails the test instead of hanging it.
  for (int i = 0; i < 300 && !layer->m_bMoneyTaken17; ++i) h.frames(1);
  ASSERT_TRUE(layer->m_bMoneyTaken17);
  EXPECT_TRUE(layer->m_bEnemyRunning17);
  EXPECT_FALSE(lost());
}

TEST_F(Level17, GuardTakesTheMoneyOnceAndLeavesTheGun) {
  guardHasMoney();
  EXPECT_EQ(layer->m_pMoney17, nullptr);
  EXPECT_TRUE(h.nodesWithImage("level17/2099.png").empty());
  // The banknote's body stays behind, unseen.
  ASSERT_NE(layer->m_pMoneyBody17, nullptr);
  // A non-null pointer alone would not prove that the body still exists; finding it in the world's
  // list does.
  EXPECT_TRUE(inWorld(layer->m_pB2World.get(), layer->m_pMoneyBody17));
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pMoneyBody17), nullptr);

  ASSERT_NE(layer->m_pEnemy17, nullptr);
  EXPECT_EQ(layer->m_pEnemy17->imageName(), "level17/naqian_bei_kaiqiang/1.png");
  EXPECT_EQ(layer->m_pEnemy17->getLocalZOrder(), 2);
  // The picture with the money is 210 wide, against 106 for the standing guard.
  EXPECT_FLOAT_EQ(layer->m_pEnemy17->getContentSize().width, 210);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pEnemyBody17), layer->m_pEnemy17);

  EXPECT_EQ(layer->m_pGun17->imageName(), "level17/qiang17.png");
  EXPECT_NEAR(distance(layer->m_pGun17->getPosition(), kGunAt), 0, 0.01);
  EXPECT_EQ(layer->m_pGun17->getLocalZOrder(), 2);

  // Touching the banknote's body again hands out nothing more.
  MoveButton* gun = layer->m_pGun17;
  // Since the banknote's body stays in the world, the pair can meet again. Calling the handler
  // directly repeats the contact without having to arrange a second collision.
  layer->beginContact17(layer->m_pEnemyBody17, layer->m_pMoneyBody17);
  EXPECT_EQ(layer->m_pGun17, gun);
  EXPECT_EQ(h.nodesWithImage("level17/qiang17.png").size(), 1u);
}

TEST_F(Level17, HeroTouchingTheLiveGuardIsKnockedDown) {
  lightUp();
  b2Body* hero = layer->m_pSpyBody;
  // Hero and guard touch at 25 + 65 = 90 between centres. Starting 110 above, the hero falls 20
  // points into him.
  hero->SetTransform(metres(kGuardAt + Vec2(0, 110)), 0);
  hero->SetAwake(true);
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(lost());
  EXPECT_EQ(h.countEvents("effect medaodi.mp3"), 1u);
  EXPECT_EQ(layer->m_pSpy->imageName(), "MeDaoDi.png");
  EXPECT_EQ(layer->m_pSpy->getLocalZOrder(), 2);
  EXPECT_FALSE(layer->isScheduled("startLevel17"));
}

// The gun is delivered as soon as its centre is in the 76 x 139 box around
// the hero's picture, edges included, wherever he is.
TEST_F(Level17, GunCountsInsideTheHerosBoxEdgesIncluded) {
  struct Case {
    Vec2 offset;
    bool delivered;
  };
  // Half the box is 38 by 69.5, so the misses lie half a point outside. The hit is the exact
  // corner and must come last, because it shoots the guard and uses up the gun.
  const Case cases[] = {
      {{38.5f, 0}, false}, {{0, 70}, false},    {{-38.5f, 0}, false},
      {{0, -70}, false},   {{38, 69.5f}, true},
  };
  guardHasMoney();
  // The hero held where his picture's box has exact edges.
  layer->m_pSpyBody->SetType(b2_staticBody);
  // 160 and 372 points are 5 and 11.625 metres, which a float holds exactly, so rounding cannot
  // push an edge case to the other side.
  layer->m_pSpyBody->SetTransform(metres(Vec2(160, 372)), 0);
  // The picture follows the body in the tick, so one frame must pass before its position is read.
  // It ends 35 higher, at y 407.
  h.frames(1);
  const Vec2 hero = layer->m_pSpy->getPosition();
  ASSERT_FLOAT_EQ(hero.y, 407);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
    dropAt(layer->m_pGun17, hero + c.offset);
    EXPECT_EQ(layer->m_pEnemyBody17 == nullptr, c.delivered);
  }
}

TEST_F(Level17, GunShootsTheGuardAndTheKeyShowsLater) {
  guardHasMoney();
  // Both positions are read before the shot, because the guard's pointer is null afterwards.
  Vec2 guardAt = layer->m_pEnemy17->getPosition();
  Vec2 heroAt = layer->m_pSpy->getPosition();
  int bodies = layer->m_pB2World->GetBodyCount();
  dropAt(layer->m_pGun17, heroAt);

  EXPECT_EQ(h.countEvents("effect shot.mp3"), 1u);
  EXPECT_EQ(layer->m_pEnemyBody17, nullptr);
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies - 1);
  EXPECT_EQ(layer->m_pEnemy17, nullptr);
  EXPECT_FALSE(layer->m_pGun17->isVisible());
  // The firing hero is a separate picture. The layer's own hero node stays in place with opacity 0
  // and comes back when the firing is over.
  EXPECT_NE(nodeNear(h, "level17/spy17_kaiqiang/1.png", heroAt), nullptr);
  Node* hit = nodeNear(h, "level17/naqian_bei_kaiqiang/1.png", guardAt);
  ASSERT_NE(hit, nullptr);
  EXPECT_GT(hit->getNumberOfRunningActions(), 0u);

  // The key is created together with the shot and merely kept invisible, so its pointer is valid
  // long before the player can see it.
  ASSERT_NE(layer->m_pKey17, nullptr);
  EXPECT_EQ(layer->m_pKey17->imageName(), "level17/yaosi.png");
  EXPECT_NEAR(distance(layer->m_pKey17->getPosition(), kKeyAt), 0, 0.01);
  EXPECT_EQ(layer->m_pKey17->getLocalZOrder(), 2);
  EXPECT_EQ(layer->m_pKey17->getOpacity(), 0);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 0);

  // The hero shows again after 0.84 s, the key after 1.6 s.
  h.wait(0.8);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 0);
  h.wait(0.1);
  EXPECT_EQ(layer->m_pSpy->getOpacity(), 255);
  EXPECT_EQ(layer->m_pKey17->getOpacity(), 0);
  h.wait(0.75);
  EXPECT_EQ(layer->m_pKey17->getOpacity(), 255);

  // The hidden gun is matched no more.
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 1u);
  EXPECT_FALSE(lost());
}

TEST_F(Level17, HeroTapsAreIgnoredWhileHeFires) {
  guardHasMoney();
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  Node* hero = layer->m_pSpy;
  h.tap(hero->getPosition());
  EXPECT_EQ(layer->m_pSpy, hero);
  // 0.9 s is past the 0.84 s of firing, so the same kind of tap now works and gives the hero a new
  // node.
  h.wait(0.9);
  h.tap(layer->m_pSpy->getPosition());
  EXPECT_NE(layer->m_pSpy, hero);
  EXPECT_EQ(layer->m_pSpy->imageName(), "spy_walk/1.png");
}

// The key works while it is still invisible; it counts inside the keyhole's
// 41 x 147 picture, edges included.
TEST_F(Level17, KeyOpensTheBarrierFromInsideTheKeyhole) {
  guardHasMoney();
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  MoveButton* key = layer->m_pKey17;
  // Makes sure the key has not yet faded in, since the test is about using it before that.
  ASSERT_EQ(key->getOpacity(), 0);
  // Half the keyhole is 20.5 by 73.5, so each of these points misses one edge by half a point. The
  // later hit at (20.5, 73.5) is the exact corner.
  const Vec2 outside[] = {{21, 0}, {0, 74}, {-21, 0}, {0, -74}};
  for (Vec2 offset : outside) {
    dropAt(key, kKeyholeAt + offset);
    EXPECT_NE(layer->m_pKeyholeBody17, nullptr);
  }
  int bodies = layer->m_pB2World->GetBodyCount();
  dropAt(key, kKeyholeAt + Vec2(20.5f, 73.5f));
  EXPECT_EQ(layer->m_pKeyholeBody17, nullptr);
  EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies - 1);
  EXPECT_FALSE(key->isVisible());
  EXPECT_FALSE(layer->m_pKeyhole17->isVisible());
  EXPECT_EQ(h.countEvents("effect opendoor.mp3"), 1u);
  // The key is hidden but its pointer remains, so it can be dropped again; the sound count shows
  // that the barrier does not open twice.
  dropAt(key, kKeyholeAt);
  EXPECT_EQ(h.countEvents("effect opendoor.mp3"), 1u);
}

TEST_F(Level17, BarrierStopsTheHeroUntilItIsOpened) {
  guardHasMoney();
  // The shot is needed to get the key, and it also removes the guard, who would knock the hero
  // down on touch.
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  // The banknote's body out of the way, the hero on the floor rolling right.
  layer->m_pMoneyBody17->SetTransform(metres(Vec2(100, 60)), 0);
  b2Body* hero = layer->m_pSpyBody;
  hero->SetTransform(metres(Vec2(520, 57)), 0);
  hero->SetLinearVelocity(b2Vec2(3, 0));
  h.wait(2);
  // The barrier's left edge is at 649.5 - 20.5 = 629. A hero of radius 25 resting against it has
  // his centre at 604, and the bound of 605 allows one point of overlap.
  EXPECT_LT(points(hero->GetPosition()).x, kKeyholeAt.x - 20.5f - 24);
  EXPECT_FALSE(won());

  dropAt(layer->m_pKey17, kKeyholeAt);
  // The second run starts from the same place at the same speed, so the opened barrier is what
  // makes the difference.
  hero->SetTransform(metres(Vec2(520, 57)), 0);
  hero->SetLinearVelocity(b2Vec2(3, 0));
  ASSERT_TRUE(h.runUntilOutcome(6));
  EXPECT_TRUE(won());
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 18"));
  EXPECT_EQ(h.countEvents("effect jumpdoor.mp3"), 1u);
  EXPECT_EQ(layer->m_pDoor->imageName(), "door1/2.png");
  EXPECT_EQ(layer->m_pDoor->getLocalZOrder(), 1);
  EXPECT_EQ(layer->m_pSpy, nullptr);
  EXPECT_FALSE(layer->m_pSpyButton17->isEnabled());
  EXPECT_FALSE(layer->isScheduled("startLevel17"));
}

TEST_F(Level17, DoorWinsStrictlyWithinSixty) {
  guardHasMoney();
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  b2Body* hero = layer->m_pSpyBody;
  hero->SetType(b2_staticBody);
  // The body goes 35 below the intended picture centre, which puts the picture exactly 60 left of
  // the door. Setting the position directly also skips the barrier, which is still closed here.
  hero->SetTransform(metres(kDoorAt - Vec2(60, 35)), 0);
  h.frames(3);
  EXPECT_FALSE(won());
  hero->SetTransform(metres(kDoorAt - Vec2(59.9f, 35)), 0);
  h.frames(1);
  EXPECT_TRUE(won());
}

TEST_F(Level17, NothingReactsAfterTheLoss) {
  guardHasMoney();
  // The hero on the floor, rolling into the guard.
  b2Body* hero = layer->m_pSpyBody;
  // 100 across and 41 down is about 108 between centres, more than the 90 at which they touch. He
  // has to roll roughly 20 points before the contact, so the loss comes from a real collision.
  hero->SetTransform(metres(points(layer->m_pEnemyBody17->GetPosition()) - Vec2(100, 41)), 0);
  hero->SetLinearVelocity(b2Vec2(3, 0));
  ASSERT_TRUE(h.runUntilOutcome(3));
  ASSERT_TRUE(lost());
  h.wait(0.6);
  h.tap(kPlankAt);
  EXPECT_NE(nodeNear(h, "475.png", kPlankAt), nullptr);
  // Before the loss this drop would shoot the guard; now his body must survive and no shot may
  // sound.
  dropAt(layer->m_pGun17, layer->m_pSpy->getPosition());
  EXPECT_NE(layer->m_pEnemyBody17, nullptr);
  EXPECT_EQ(h.countEvents("effect shot.mp3"), 0u);
  EXPECT_EQ(h.countEvents("outcome lose 17"), 1u);
  EXPECT_FALSE(won());
}

}  // namespace
