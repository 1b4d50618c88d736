// The two sets of rules: the classic mode keeps the original numbers, the
// default mode plays the same world whatever the window.
#include <gtest/gtest.h>

#include "levels/Level12Tuning.h"
#include "scene/PlayMode.h"
#include "scene/SharedTuning.h"
#include "tests/game/GameHarness.h"

using engine::Size;
using Rules = GameHarness::Rules;

namespace {

// One launch and the physics numbers it must give. The classic rows sit on both sides of the
// switch, 2047 x 1151 and 2048 x 1152, while the default rows expect 32 at every size listed.
struct ScaleCase {
  Rules rules;
  Size frame;
  float pointsPerMetre;
  float damping;
};

TEST(PlayModes, PhysicsScaleFollowsTheRulesAndTheLaunchFrame) {
  const ScaleCase cases[] = {
      {Rules::Classic, {960, 640}, 32, 0.003f},   {Rules::Classic, {2047, 1151}, 32, 0.003f},
      {Rules::Classic, {2048, 1152}, 12, 0.001f}, {Rules::Classic, {2560, 1440}, 12, 0.001f},
      {Rules::Default, {960, 640}, 32, 0.003f},   {Rules::Default, {2048, 1152}, 32, 0.003f},
      {Rules::Default, {2560, 1440}, 32, 0.003f}, {Rules::Default, {3840, 2160}, 32, 0.003f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rules == Rules::Classic ? "classic " : "default ")
                                    << c.frame.width << "x" << c.frame.height);
    // A new harness for each row, because scale and damping are settled at launch and later frame
    // changes do not touch them.
    GameHarness h(c.rules, c.frame);
    EXPECT_EQ(classicMode(), c.rules == Rules::Classic);
    EXPECT_FLOAT_EQ(HelloWorld::getPTM_RATIO(), c.pointsPerMetre);
    EXPECT_FLOAT_EQ(HelloWorld::getDAMPING_POWER(), c.damping);
    // Moving bodies grip with the scale itself.
    h.gotoScreen(4);
    b2Body* hero = h.layer()->m_pSpyBody;
    ASSERT_NE(hero, nullptr);
    // Friction equals the scale, so a classic launch at 2048 x 1152 gives the hero 12 instead of
    // 32.
    EXPECT_FLOAT_EQ(hero->GetFixtureList()->GetFriction(), c.pointsPerMetre);
  }
}

// Going fullscreen on a wide monitor after launch must not change the world.
TEST(PlayModes, PhysicsScaleIsKeptWhenTheFrameChangesLater) {
  for (Rules rules : {Rules::Classic, Rules::Default}) {
    GameHarness h(rules, Size(960, 640));
    // Read afresh, this frame would give the classic rules 12 and 0.001. The level is opened only
    // afterwards, so the hero's damping shows what newly built bodies receive.
    engine::Director::instance().getOpenGLView()->setFrameSize(Size(2560, 1440));
    h.gotoScreen(4);
    EXPECT_FLOAT_EQ(HelloWorld::getPTM_RATIO(), 32);
    EXPECT_FLOAT_EQ(h.layer()->m_pSpyBody->GetLinearDamping(), 0.003f);
  }
}

TEST(PlayModes, LevelsReadTheSharedTableOfTheirMode) {
  struct Case {
    Rules rules;
    int level;
    // A reference, so that the address check below proves the mode uses this very table and not an
    // equal copy.
    const SharedTuning& table;
  };
  const Case cases[] = {{Rules::Classic, 1, kClassicShared},
                        {Rules::Default, 1, kDefaultShared},
                        {Rules::Classic, 12, kClassicShared},
                        {Rules::Default, 12, kDefaultShared}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameHarness h(GameHarness::kNoProgress, c.rules);
    h.gotoScreen(c.level);
    EXPECT_EQ(&sharedTuning(), &c.table);
    // Level 12's own table steps its world and pushes its hero in its own way.
    const SharedOverrides own = c.level == 12 ? level12::tuning().shared : SharedOverrides{};
    const WorldStep wantStep = own.step.value_or(c.table.step);
    const WorldStep step = h.layer()->worldStep();
    EXPECT_EQ(step.velocityIterations, wantStep.velocityIterations);
    EXPECT_EQ(step.positionIterations, wantStep.positionIterations);
    EXPECT_EQ(step.subSteps, wantStep.subSteps);
    const HeroPush want = own.heroPush.value_or(c.table.heroPush);
    EXPECT_FLOAT_EQ(h.layer()->heroPush().right, want.right);
    EXPECT_FLOAT_EQ(h.layer()->heroPush().down, want.down);
  }
}

}  // namespace
