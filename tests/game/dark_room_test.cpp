// The dark rooms of levels 3 and 17 share one light switch: it lights the
// room once, and a second throw, even one that reaches the handler, changes
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/LevelTestSupport.h"

namespace {

struct RoomCase {
  int level;
  HelloWorld::Handler onSwitch;
  std::string litLamp;
};

TEST(DarkRoom, TheSwitchLightsTheRoomOnceInEitherLevel) {
  const RoomCase cases[] = {
      {3, &HelloWorld::clickDengKaiGuanLevel3, "level3/dianden/2.png"},
      {17, &HelloWorld::clickDengKaiGuanLevel17, "level17/dianden/2.png"},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.level);
    LevelSession session({c.level});
    HelloWorld* layer = session.layer;
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->m_pDarkness3, nullptr);
    // Straight through the handler, as a switch still taking taps would.
    (layer->*c.onSwitch)(nullptr, {});
    ASSERT_EQ(layer->m_pDarkness3, nullptr);
    ASSERT_NE(layer->m_pSpyBody, nullptr);
    b2Body* hero = layer->m_pSpyBody;
    const int bodies = layer->m_pB2World->GetBodyCount();
    const std::size_t children = layer->getChildren().size();

    (layer->*c.onSwitch)(nullptr, {});
    EXPECT_EQ(layer->m_pSpyBody, hero);
    EXPECT_EQ(layer->m_pB2World->GetBodyCount(), bodies);
    EXPECT_EQ(layer->getChildren().size(), children);
    EXPECT_EQ(session.h.nodesWithImage(c.litLamp).size(), 1u);
    EXPECT_EQ(session.h.nodesWithImage("door1/1.png").size(), 1u);
  }
}

}  // namespace
