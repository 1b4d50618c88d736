// Level 9: the two gunmen on their tower, the tappable stack, the hiding
// corner and the landing pad.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kPadAt{856, 75.5f};

// What the level shows as it slides in. The static pieces stand exactly
// where they were built; the loose brick and the gunmen have only started to
// settle onto what carries them.
const Placed kStart[] = {
    {"1999.png", {215.5f, 166}, 2},
    {"1999.png", {632.5f, 251}, 2},
    {"1999.png", {630.5f, 166}, 2},
    {"1769.png", {516.5f, 272}, 2},
    {"475.png", {493.5f, 208.5f}, 2},
    {"475.png", {502.5f, 131.5f}, 2},
    {"475.png", {504.5f, 55.5f}, 2},
    {"brick.png", {463.5f, 94.5f}, 2},
    {"brick.png", {532.5f, 94.5f}, 2},
    {"brick.png", {465.5f, 170.5f}, 2},
    {"brick.png", {537.5f, 170.5f}, 2},
    {"zhaoludian.png", kPadAt, 2},
    {"feixin/1.png", {185, 261}, 2},
    {"joystick.png", {136, 136}, 0},
    {"level9/kaiqiang/1.png", {509, 382.5f}, 2},
    {"level9/kaiqiang2/1.png", {645, 364.5f}, 2},
    // The hints, hidden until asked for.
    {"feixin/1.png", {87, 136}, 0},
    {"brick.png", {463.5f, 94.5f}, 0},
};

// Lets a body fall freely from p.
void dropFrom(b2Body* body, Vec2 p) {
  body->SetEnabled(true);
  body->SetTransform(b2Vec2(p.x / kPtm, p.y / kPtm), 0);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAwake(true);
}

struct Level09 : LevelTest<9, SlideIn::Wait> {
  // Both gunmen held at the given heights (left at x 509, right at 645).
  void gunmenAt(float leftY, float rightY) {
    pin(layer->m_pGunmanLeftBody9, {509, leftY});
    pin(layer->m_pGunmanRightBody9, {645, rightY});
  }
  void heliAt(Vec2 p) {
    pin(layer->m_pHeliBody, p);
    h.frames(1);
  }
};

TEST(Level09Start, ObjectsMatchTheLayout) {
  GameHarness h;
  h.gotoScreen(9);
  expectPlaced(h, kStart, 3);
  HelloWorld* layer = h.layer();
  // The two bottom crates are squeezed between the floor and the static
  // bricks on them, and pushed a few points out at once.
  EXPECT_EQ(h.nodesWithImage("1769.png").size(), 3u);
  EXPECT_EQ(h.nodesWithImage("1999.png").size(), 3u);
  for (b2Body* b = layer->m_pB2World->GetBodyList(); b; b = b->GetNext()) {
    Node* picture = HelloWorld::bodySprite(b);
    if (!picture) continue;
    const std::string image = picture->imageName();
    if (image != "1769.png" && image != "1999.png") continue;
    EXPECT_EQ(b->GetType(), image == "1769.png" ? b2_dynamicBody : b2_staticBody);
    EXPECT_EQ(picture->getUserData(), &HelloWorld::MYTRUE);
  }

  // Seven static tappable blocks, each with its tap area over it.
  ASSERT_EQ(layer->m_vecBlocks.size(), 7u);
  for (PaintButton* block : layer->m_vecBlocks) {
    ASSERT_NE(block->m_pBlockBody, nullptr);
    EXPECT_EQ(block->m_pBlockBody->GetType(), b2_staticBody);
    EXPECT_EQ(block->getPosition(), block->m_pBlockSprite->getPosition());
    EXPECT_EQ(block->m_pBlockSprite->getUserData(), &HelloWorld::MYFALSE);
  }

  // The gunmen: circles of diameter 100 that their pictures, turning with
  // them, have been moved onto.
  struct Gunman {
    HelloWorld::Sprite* sprite;
    b2Body* body;
    float x;
  };
  for (const Gunman& g : {Gunman{layer->m_pGunmanLeft9, layer->m_pGunmanLeftBody9, 509},
                          Gunman{layer->m_pGunmanRight9, layer->m_pGunmanRightBody9, 645}}) {
    EXPECT_EQ(g.body->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(g.body->GetFixtureList()->GetShape()->m_radius, 50 / kPtm);
    EXPECT_EQ(HelloWorld::bodySprite(g.body), g.sprite);
    EXPECT_EQ(g.sprite->getUserData(), &HelloWorld::MYTRUE);
    EXPECT_FLOAT_EQ(g.sprite->getPositionX(), g.x);
  }
  EXPECT_FALSE(layer->m_bGunmanLeftDown9);
  EXPECT_FALSE(layer->m_bGunmanRightDown9);

  EXPECT_EQ(layer->m_pLandingPad->getPosition(), kPadAt);
  EXPECT_EQ(HelloWorld::bodySprite(layer->m_pLandingBody), nullptr);
  EXPECT_EQ(layer->m_pLandingBody->GetType(), b2_dynamicBody);
  EXPECT_EQ(layer->m_pJoystick->getB2Body(), layer->m_pHeliBody);
  ASSERT_EQ(layer->m_vecHintSprites.size(), 2u);
  for (Node* hint : layer->m_vecHintSprites) EXPECT_EQ(hint->getOpacity(), 0);
  EXPECT_TRUE(h.sawEvent("effect heli_feixin.mp3"));
  EXPECT_TRUE(layer->isScheduled("startLevel9"));
}

struct Sighting {
  Vec2 heli;
  float leftY;
  float rightY;
  bool shot;
};

void PrintTo(const Sighting& s, std::ostream* os) {
  *os << "helicopter at " << s.heli.x << "," << s.heli.y << ", gunmen at heights " << s.leftY
      << " and " << s.rightY << (s.shot ? ": shot" : ": safe");
}

// Sets the gunmen and then the helicopter where the sighting puts them.
class Level09Sighting : public Level09, public ::testing::WithParamInterface<Sighting> {
 protected:
  void expectSighting() {
    const Sighting s = GetParam();
    gunmenAt(s.leftY, s.rightY);
    h.frames(1);
    heliAt(s.heli);
    h.frames(1);
    EXPECT_EQ(h.sawEvent("outcome lose 9"), s.shot) << s.heli.x << "," << s.heli.y;
  }
};

class Level09Sight : public Level09Sighting {};

TEST_P(Level09Sight, GunmenShootWithinThirtyOfTheirHeightOnTheirSide) { expectSighting(); }

INSTANTIATE_TEST_SUITE_P(
    Level09Bands, Level09Sight,
    ::testing::Values(
        // The left gunman watches his left...
        Sighting{{300, 330}, 300, 500, true}, Sighting{{300, 270}, 300, 500, true},
        Sighting{{300, 330.5f}, 300, 500, false}, Sighting{{300, 269.5f}, 300, 500, false},
        Sighting{{508, 300}, 300, 500, true}, Sighting{{509, 300}, 300, 500, false},
        // ...the right one his right...
        Sighting{{800, 330}, 500, 300, true}, Sighting{{800, 270}, 500, 300, true},
        Sighting{{800, 330.5f}, 500, 300, false}, Sighting{{800, 269.5f}, 500, 300, false},
        Sighting{{646, 300}, 500, 300, true}, Sighting{{645, 300}, 500, 300, false},
        // ...and between them neither sees the helicopter.
        Sighting{{580, 300}, 300, 300, false}));

class Level09Hiding : public Level09Sighting {};

TEST_P(Level09Hiding, LeftGunmanCannotSeeIntoTheCorner) { expectSighting(); }

// The corner spans x 30 to 150 and y 40 to 210, edges included.
INSTANTIATE_TEST_SUITE_P(Level09Corner, Level09Hiding,
                         ::testing::Values(Sighting{{100, 150}, 150, 500, false},
                                           Sighting{{150, 150}, 150, 500, false},
                                           Sighting{{150.5f, 150}, 150, 500, true},
                                           Sighting{{100, 210}, 200, 500, false},
                                           Sighting{{100, 210.5f}, 200, 500, true},
                                           Sighting{{30, 40}, 40, 500, false},
                                           Sighting{{29.5f, 40}, 40, 500, true}));

struct Fall {
  bool left;
};

void PrintTo(const Fall& f, std::ostream* os) { *os << (f.left ? "left gunman" : "right gunman"); }

class Level09Down : public Level09, public ::testing::WithParamInterface<Fall> {};

TEST_P(Level09Down, GunmanOnTheFloorLiesThereAndNeverShootsAgain) {
  const bool left = GetParam().left;
  b2Body* body = left ? layer->m_pGunmanLeftBody9 : layer->m_pGunmanRightBody9;
  HelloWorld::Sprite*& gunman = left ? layer->m_pGunmanLeft9 : layer->m_pGunmanRight9;
  const bool& down = left ? layer->m_bGunmanLeftDown9 : layer->m_bGunmanRightDown9;
  const char* fallen = left ? "level9/kaiqiang_result.png" : "level9/kaiqiang2_result.png";
  pin(layer->m_pHeliBody, {580, 500});  // out of both gunmen's sight

  dropFrom(body, {left ? 340.0f : 740.0f, 140});
  h.wait(1);
  ASSERT_TRUE(down);
  ASSERT_NE(gunman, nullptr);
  EXPECT_EQ(gunman->imageName(), fallen);
  EXPECT_EQ(gunman->getLocalZOrder(), 2);
  EXPECT_EQ(gunman->getUserData(), nullptr);  // the fallen picture stays upright
  EXPECT_EQ(HelloWorld::bodySprite(body), gunman);

  // A second landing changes nothing.
  HelloWorld::Sprite* lying = gunman;
  dropFrom(body, {left ? 340.0f : 740.0f, 140});
  h.wait(1);
  EXPECT_EQ(gunman, lying);
  EXPECT_EQ(h.nodesWithImage(fallen).size(), 1u);

  // Pushed back up to the helicopter's height, he still does not shoot.
  pin(body, {left ? 509.0f : 645.0f, 400});
  h.frames(1);
  heliAt({left ? 300.0f : 800.0f, 400});
  h.frames(2);
  EXPECT_FALSE(h.sawEvent("outcome lose 9"));
}

INSTANTIATE_TEST_SUITE_P(Level09Gunmen, Level09Down, ::testing::Values(Fall{true}, Fall{false}));

TEST_F(Level09, ShotShowsTheBlastAndTheFireAfterAFifthOfASecond) {
  gunmenAt(300, 500);
  h.frames(1);
  const Vec2 heli(300, 300);
  heliAt(heli);
  ASSERT_TRUE(h.sawEvent("outcome lose 9"));
  EXPECT_TRUE(h.sawEvent("effect baoza.mp3"));
  EXPECT_FALSE(layer->isScheduled("startLevel9"));
  Node* blast = h.firstWithImage("level6/feiji_baoza/1.png");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->getPosition(), heli);
  EXPECT_EQ(blast->getLocalZOrder(), 3);
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getPosition(), heli + Vec2(0, 150));
  EXPECT_EQ(fire->getLocalZOrder(), 3);
  EXPECT_EQ(fire->getOpacity(), 0);
  h.wait(0.3);
  EXPECT_EQ(fire->getOpacity(), 255);
  EXPECT_EQ(h.countEvents("outcome lose 9"), 1u);
}

TEST_F(Level09, FloorCrashFireShowsAtOnce) {
  dropFrom(layer->m_pHeliBody, {100, 180});  // in the corner, out of sight
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome lose 9"));
  Node* fire = h.firstWithImage("fire1/1.png");
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->getOpacity(), 255);
}

TEST_F(Level09, LandingOnThePadWinsWithBothGunmenWatching) {
  dropFrom(layer->m_pHeliBody, {856, 260});
  ASSERT_TRUE(h.runUntilOutcome(3));
  EXPECT_TRUE(h.sawEvent("outcome win 9"));
  EXPECT_TRUE(h.sawEvent("store ROOKWARDEN_LEVEL 10"));
  EXPECT_FALSE(layer->m_bGunmanLeftDown9);
  EXPECT_FALSE(layer->m_bGunmanRightDown9);
  EXPECT_FALSE(layer->isScheduled("startLevel9"));
}

TEST_F(Level09, TappingAwayTheStackDropsTheLooseBrick) {
  PaintButton* topPlank = layer->m_vecBlocks[0];
  Node* brick = nullptr;
  for (Node* n : h.nodesWithImage("1769.png")) {
    if (distance(n->getPosition(), {516.5f, 274.5f}) < 3) brick = n;
  }
  ASSERT_NE(brick, nullptr);
  pin(layer->m_pHeliBody, {580, 500});
  h.tap(topPlank->getPosition());
  EXPECT_EQ(topPlank->m_pBlockSprite, nullptr);
  EXPECT_FALSE(topPlank->isEnabled());
  EXPECT_TRUE(h.sawEvent("effect clickbrick.mp3"));
  h.wait(1);
  // It comes to rest on the two upper bricks, whose tops are at 189.
  EXPECT_LT(brick->getPositionY(), 240);
}

TEST_F(Level09, BlockTapsAfterTheOutcomeLeaveTheStackStanding) {
  dropFrom(layer->m_pHeliBody, {856, 260});
  ASSERT_TRUE(h.runUntilOutcome(3));
  for (PaintButton* block : layer->m_vecBlocks) h.tap(block->getPosition());
  for (PaintButton* block : layer->m_vecBlocks) {
    EXPECT_NE(block->m_pBlockSprite, nullptr);
    EXPECT_TRUE(block->isEnabled());
  }
  EXPECT_FALSE(h.sawEvent("effect clickbrick.mp3"));
}

}  // namespace

// The default rules: the corner reaches up to y 270, level with the top of
// the helicopter's starting pillar.
TEST(Level09Default, TheCornerOutOfTheLeftGunmansSightReachesUpTo270) {
  const Sighting cases[] = {{{100, 270}, 260, 500, false},
                            {{100, 270.5f}, 260, 500, true},
                            {{150, 240}, 240, 500, false},
                            {{150.5f, 240}, 240, 500, true}};
  for (const Sighting& s : cases) {
    SCOPED_TRACE(testing::PrintToString(s));
    GameHarness h(GameHarness::kNoProgress, GameHarness::Rules::Default);
    h.gotoScreen(9);
    HelloWorld* layer = h.layer();
    ASSERT_NE(layer, nullptr);
    h.wait(0.5);  // the level slides in
    // The helicopter first, so that it is never level with a gunman on its way.
    pin(layer->m_pHeliBody, s.heli);
    pin(layer->m_pGunmanLeftBody9, {509, s.leftY});
    pin(layer->m_pGunmanRightBody9, {645, s.rightY});
    h.frames(2);
    EXPECT_EQ(h.sawEvent("outcome lose 9"), s.shot);
  }
}
