// Level 8: the tank, its switch, the brick wall and the landing pad.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

// The aim cases of Level08Tank are worked out from this point by hand, so moving the tank means
// recomputing them.
constexpr Vec2 kTankAt{530, 427.5f};
// The switch reacts at a point straight above this centre, not at the centre itself: 28 points up
// (y 88.5) in the Level08Switch cases, 70 points up (y 130.5) under the default rules.
constexpr Vec2 kSwitchAt{480.5f, 60.5f};
constexpr Vec2 kPadAt{856, 75.5f};

// What the level shows as it slides in.
const Placed kStart[] = {
    {"1769.png", {626.5f, 251}, 2},
    {"1769.png", {631.5f, 78}, 2},
    {"1769.png", {334.5f, 84}, 2},
    {"1999.png", {625.5f, 338}, 2},
    {"1999.png", {630.5f, 166}, 2},
    {"1999.png", {333.5f, 172}, 2},
    {"tank/1.png", kTankAt, 2},
    {"level8/tank_kaiguan/1.png", kSwitchAt, 2},
    {"zhaoludian.png", kPadAt, 2},
    {"joystick.png", {136, 136}, 0},
    // The helicopter starts a few points into the pillar and is pushed up.
    {"feixin/1.png", {315, 267}, 2},
};

struct Level08 : LevelTest<8, SlideIn::Wait> {
  // Holds the helicopter at p and runs one frame, so that the level's tick has already judged the
  // new position when the caller checks the result.
  void heliAt(Vec2 p) {
    pin(layer->m_pHeliBody, p);
    h.frames(1);
  }
  // Lets the helicopter fall freely from p.
  void dropHeliFrom(Vec2 p) {
    b2Body* heli = layer->m_pHeliBody;
    // Box2D works in metres, hence the division by kPtm. The old speed is cleared so that the fall
    // starts from rest, and the body is woken explicitly because neither a new transform nor a
    // zero velocity wakes a sleeping one. The body must already be enabled.
    heli->SetTransform(b2Vec2(p.x / kPtm, p.y / kPtm), 0);
    heli->SetLinearVelocity(b2Vec2(0, 0));
    heli->SetAwake(true);
  }
};

TEST(Level08Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(8);
  // The tolerance is wide enough for the helicopter's push out of the pillar.
  expectPlaced(h, kStart, 3.5f);
  HelloWorld* layer = h.layer();
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 3u);
  EXPECT_EQ(h.nodesWithImage("1999.png").size(), 3u);
  // The bricks stand on static boxes; their pictures would turn with them.
  int staticBricks = 0;
  // Bodies without a picture, such as the landing pad's, give null here and are skipped. The count
  // matters as much as the checks inside: without it the loop would also pass if it found no brick
  // at all.
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    Node* picture = HelloWorld::bodySprite(b);
    if (picture && (picture->imageName() == "1769.png" || picture->imageName() == "1999.png")) {
      EXPECT_EQ(b->GetType(), b2_staticBody);
      EXPECT_EQ(picture->getUserData(), &HelloWorld::MYTRUE);
      ++staticBricks;
    }
  }
  EXPECT_EQ(staticBricks, 6);

  EXPECT_FALSE(layer->m_bTankOff8);
  EXPECT_EQ(layer->m_pTank8->imageName(), "tank/1.png");
  EXPECT_EQ(layer->m_pSwitch8->imageName(), "level8/tank_kaiguan/1.png");
  EXPECT_EQ(layer->m_pLandingPad->getPosition(), kPadAt);
  // The pad's body is an invisible dynamic box of the picture's size.
  b2Body* pad = layer->m_pLandingBody;
  EXPECT_EQ(pad->GetType(), b2_dynamicBody);
  EXPECT_EQ(HelloWorld::bodySprite(pad), nullptr);
  // The cast is valid only for a polygon shape. A Box2D box keeps its upper right corner, half the
  // width and half the height, at index 2, so doubling it gives the full size: 41 by 39.5 points
  // from the centre makes 82 by 79.
  auto* box = static_cast<b2PolygonShape*>(pad->GetFixtureList()->GetShape());
  ASSERT_EQ(box->m_count, 4);
  EXPECT_NEAR(box->m_vertices[2].x * 2 * kPtm, 82, 0.01);
  EXPECT_NEAR(box->m_vertices[2].y * 2 * kPtm, 79, 0.01);
  EXPECT_EQ(layer->m_pJoystick->getB2Body(), layer->m_pHeliBody);
  EXPECT_EQ(layer->m_pHeli->getUserData(), &HelloWorld::MYFALSE);

  // The switch and the pad are the hints, hidden until asked for.
  ASSERT_NO_FATAL_FAILURE(
      expectHints(layer, {{"level8/tank_kaiguan/1.png", kSwitchAt}, {"zhaoludian.png", kPadAt}}));
  expectHintsHidden(layer);
  EXPECT_TRUE(h.sawEvent("effect heli_feixin.mp3"));
  EXPECT_TRUE(layer->isScheduled("startLevel8"));
}

// A helicopter position and whether the armed tank must fire at it.
struct Aim {
  Vec2 heli;
  bool shot;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as its type.
void PrintTo(const Aim& a, std::ostream* os) {
  *os << "helicopter at " << a.heli.x << "," << a.heli.y << (a.shot ? " shot" : " safe");
}

class Level08Tank : public Level08, public ::testing::WithParamInterface<Aim> {};

// The two frames after heliAt give a late shot time to show, so a miss is not just a check made
// too early. Outcome and sound are both compared, which ties the loss to the tank and not to a
// crash.
TEST_P(Level08Tank, ShootsOnlyWithinThirtyOfItsHeightOnItsLeft) {
  const Aim aim = GetParam();
  heliAt(aim.heli);
  h.frames(2);
  EXPECT_EQ(h.sawEvent("outcome lose 8"), aim.shot) << aim.heli.x << "," << aim.heli.y;
  EXPECT_EQ(h.sawEvent("effect tankshot.mp3"), aim.shot);
}

// The band is 427.5 plus or minus 30 with both edges included: 457.5 and 397.5 are shot, 458 and
// 397 are not. Sideways the limit is strict: x 529 is left of the tank's 530 and is shot, 530
// itself is not.
INSTANTIATE_TEST_SUITE_P(Level08Band, Level08Tank,
                         ::testing::Values(Aim{{400, 457.5f}, true}, Aim{{400, 397.5f}, true},
                                           Aim{{400, 458}, false}, Aim{{400, 397}, false},
                                           Aim{{529, 427.5f}, true}, Aim{{530, 427.5f}, false},
                                           Aim{{700, 427.5f}, false}));

TEST_F(Level08, TankShotShowsTheShotTheBlastAndTheFire) {
  const Vec2 heli(300, 430);
  heliAt(heli);
  EXPECT_TRUE(h.sawEvent("outcome lose 8"));
  EXPECT_FALSE(layer->isScheduled("startLevel8"));
  // The tank fires its shot animation; the standing picture stays.
  EXPECT_EQ(h.nodesWithImage("tank/1.png").size(), 2u);
  EXPECT_EQ(layer->m_pTank8->imageName(), "tank/1.png");
  Node* blast = h.firstWithImage("level6/feiji_baoza/1.png");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->getPosition(), heli);
  EXPECT_EQ(blast->getLocalZOrder(), 3);
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getPosition(), heli + Vec2(0, 150));
  EXPECT_EQ(fire->getLocalZOrder(), 3);
  // After a tank shot the fire is visible at once, unlike after a floor crash, where it starts at
  // opacity 0.
  EXPECT_EQ(fire->getOpacity(), 255);
  // The shot is heard before the blast.
  long shot = -1, blastSound = -1;
  const auto& calls = h.audio().calls();
  for (long i = 0; i < long(calls.size()); ++i) {
    if (calls[i].path.ends_with("tankshot.mp3")) shot = i;
    if (calls[i].path.ends_with("baoza.mp3")) blastSound = i;
  }
  // Both indices start at -1, so a shot that was never played fails here, and a blast that was
  // never played fails the comparison below.
  ASSERT_GE(shot, 0);
  EXPECT_GT(blastSound, shot);
  h.wait(1);
  EXPECT_EQ(h.countEvents("outcome lose 8"), 1u);
}

struct Reach {
  Vec2 heli;
  bool off;
};

void PrintTo(const Reach& r, std::ostream* os) {
  *os << "helicopter at " << r.heli.x << "," << r.heli.y << (r.off ? " reaches" : " misses");
}

class Level08Switch : public Level08, public ::testing::WithParamInterface<Reach> {};

// One frame is enough for the switch to react. The flag and both pictures must change together.
TEST_P(Level08Switch, HelicopterBoxMustCoverThePointAboveTheSwitch) {
  const Reach reach = GetParam();
  heliAt(reach.heli);
  EXPECT_EQ(layer->m_bTankOff8, reach.off) << reach.heli.x << "," << reach.heli.y;
  EXPECT_EQ(layer->m_pTank8->imageName(), reach.off ? "tank/4.png" : "tank/1.png");
  EXPECT_EQ(layer->m_pSwitch8->imageName(),
            reach.off ? "level8/tank_kaiguan/2.png" : "level8/tank_kaiguan/1.png");
  // The cases lie at heights 120 to 141, far below the tank's band, so the tank has no reason to
  // fire even where the switch is missed.
  EXPECT_FALSE(h.sawEvent("outcome lose 8"));
}

// The point is (480.5, 88.5); the box reaches 82 across and 52 up and down.
INSTANTIATE_TEST_SUITE_P(Level08Reach, Level08Switch,
                         ::testing::Values(Reach{{480.5f, 140.5f}, true},
                                           Reach{{480.5f, 141}, false}, Reach{{562.5f, 120}, true},
                                           Reach{{563, 120}, false}, Reach{{398.5f, 120}, true},
                                           Reach{{398, 120}, false}));

TEST_F(Level08, DeadTankNeverFiresAndTheSwitchWorksOnce) {
  heliAt({480.5f, 120});
  ASSERT_TRUE(layer->m_bTankOff8);
  // Taken only after the switch has worked, because the tank's picture is changed by then. The
  // same pointer at the end shows that the second pass did not replace it again.
  Node* tank = layer->m_pTank8;
  EXPECT_EQ(tank->getPosition(), kTankAt);
  EXPECT_EQ(tank->getLocalZOrder(), 2);
  EXPECT_EQ(layer->m_pSwitch8->getPosition(), kSwitchAt);
  EXPECT_EQ(layer->m_pSwitch8->getLocalZOrder(), 2);
  EXPECT_EQ(h.nodesWithImage("tank/1.png").size(), 0u);

  // An armed tank would fire at this spot, which is in the middle of its band.
  heliAt({400, 427.5f});  // level with the tank, on its left
  heliAt({480.5f, 120});  // back over the switch
  h.frames(2);
  EXPECT_FALSE(h.sawEvent("outcome lose 8"));
  EXPECT_EQ(layer->m_pTank8, tank);
  EXPECT_EQ(h.nodesWithImage("tank/4.png").size(), 1u);
  EXPECT_EQ(h.nodesWithImage("level8/tank_kaiguan/2.png").size(), 1u);
}

// The drop starts at height 300, below the tank's band and to its right, so the armed tank never
// gets a shot. The flag checked at the end shows that the win does not depend on the switch.
TEST_F(Level08, LandingOnThePadWinsEvenWithTheTankArmed) {
  dropHeliFrom({856, 300});
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome win 8"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 9"));
  EXPECT_FALSE(layer->m_bTankOff8);
  EXPECT_FALSE(layer->isScheduled("startLevel8"));
}

// At x 150 the helicopter falls clear of the bricks, the switch and the pad. The missing shot
// sound shows that the floor ended the level.
TEST_F(Level08, FloorCrashFireShowsOnlyAfterAFifthOfASecond) {
  dropHeliFrom({150, 300});
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome lose 8"));
  EXPECT_FALSE(h.sawEvent("effect tankshot.mp3"));
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getOpacity(), 0);
  h.wait(0.3);
  EXPECT_EQ(fire->getOpacity(), 255);
}

TEST_F(Level08, NothingEndsTheLevelAgainAfterTheWin) {
  dropHeliFrom({856, 300});
  ASSERT_TRUE(h.runUntilOutcome(3));
  Vec2 landed = layer->m_pHeli->getPosition();
  // This tap is on the joystick's upper part, which would send the helicopter up if the level were
  // still running. The position is compared exactly, so even a slight drift fails.
  h.tap({136, 190});
  h.wait(1);
  EXPECT_EQ(layer->m_pHeli->getPosition(), landed);
  EXPECT_EQ(h.countEvents("outcome win 8"), 1u);
  EXPECT_FALSE(h.sawEvent("outcome lose 8"));
}

}  // namespace

// The default rules: the point to cover lies 70 points above the switch's
// centre, so the helicopter need only come low over the switch.
TEST(Level08Default, SwitchReactsToTheHelicopterLowOverIt) {
  // The point is at y 130.5 and the box reaches 52 down, so a centre at 182.5 just touches it and
  // 183 misses. Sideways, 562.5 - 82 = 480.5 touches and 563 misses.
  const Reach cases[] = {{{480.5f, 182.5f}, true},
                         {{480.5f, 183}, false},
                         {{480.5f, 141}, true},
                         {{562.5f, 150}, true},
                         {{563, 150}, false}};
  for (const Reach& reach : cases) {
    SCOPED_TRACE(testing::PrintToString(reach));
    // Each case needs a fresh game, since a tank once switched off would stay off and spoil the
    // cases that expect a miss.
    GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
    h.gotoScreen(8);
    HelloWorld* layer = h.layer();
    ASSERT_NE(layer, nullptr);
    pin(layer->m_pHeliBody, reach.heli);
    h.frames(1);
    EXPECT_EQ(layer->m_bTankOff8, reach.off);
    EXPECT_FALSE(h.sawEvent("outcome lose 8"));
  }
}
