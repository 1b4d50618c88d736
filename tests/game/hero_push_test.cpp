// A tap on the hero in the levels whose tuning tables change his push: the
// classic rules keep the design's kick, the default game its own.
#include <gtest/gtest.h>

#include "tests/game/LevelTestSupport.h"

using Rules = GameHarness::Rules;

namespace {
struct PushCase {
  int level;
  Rules rules;
  b2Vec2 push;  // m/s added to the hero's velocity by one tap
};
}  // namespace

TEST(HeroPush, ATapChangesTheHerosVelocityAsHisLevelsTableSays) {
  const PushCase cases[] = {
      {11, Rules::Classic, {3, -30}},   {11, Rules::Default, {3, 0}},
      {12, Rules::Classic, {3, -1.5f}}, {12, Rules::Default, {3, -1.5f}},
      {13, Rules::Classic, {3, -30}},   {13, Rules::Default, {3, 0}},
      {14, Rules::Default, {3, -30}},   {15, Rules::Classic, {3, -30}},
      {15, Rules::Default, {3, 3}},     {18, Rules::Classic, {3, -30}},
      {18, Rules::Default, {3, 0}},     {19, Rules::Classic, {3, -30}},
      {19, Rules::Default, {3, 0}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "level " << c.level << (c.rules == Rules::Classic ? " classic" : " default"));
    GameHarness h(kProgressPast16, c.rules);
    h.gotoScreen(c.level);
    h.wait(0.6);
    HelloWorld* layer = h.layer();
    b2Body* hero = layer->m_pSpyBody;
    ASSERT_NE(hero, nullptr);
    // Straight through the handler, so no world step blurs the change.
    const b2Vec2 before = hero->GetLinearVelocity();
    layer->clickSpyLevel1(nullptr, {});
    const b2Vec2 change = hero->GetLinearVelocity() - before;
    EXPECT_NEAR(change.x, c.push.x, 1e-3);
    EXPECT_NEAR(change.y, c.push.y, 1e-3);
  }
}
