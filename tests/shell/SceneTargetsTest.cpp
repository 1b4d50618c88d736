/*
 * Checks how a script's `@` target becomes a point on the screen. aimedAt() builds a tap with a
 * target, and locateTarget either fills in the point or gives a reason. "hero" is answered by a
 * function that the game supplies, while an image name is looked for among the nodes under `root`.
 */
#include "SceneTargets.h"

#include <engine/Node.h>

#include <gtest/gtest.h>

namespace {

using shell::Command;

Command aimedAt(const std::string& target) {
  Command cmd;
  cmd.op = Command::Op::Tap;
  cmd.target = target;
  return cmd;
}

int heroAt(float* xy) {
  xy[0] = 76;
  xy[1] = 191.5f;
  return 1;
}
int noHero(float*) { return 0; }

// `@hero` asks the game; the shell and "show me" both aim through this.
TEST(LocateTarget, HeroComesFromTheGame) {
  struct Case {
    rookwarden_hero_point_fn heroPoint;
    bool found;
    const char* why;
  };
  // A function that returns 0 and a missing function both fail, but with different reasons.
  const Case cases[] = {
      {&heroAt, true, ""},
      {&noHero, false, "no hero to tap on this screen"},
      {nullptr, false, "the game library cannot say where the hero is"},
  };
  engine::Node* root = engine::Node::create();
  for (const Case& c : cases) {
    engine::Vec2 at(-1, -1);
    std::string why;
    EXPECT_EQ(shell::locateTarget(root, aimedAt("hero"), c.heroPoint, at, why), c.found);
    EXPECT_EQ(why, c.why);
    if (c.found) {
      EXPECT_FLOAT_EQ(at.x, 76);
      EXPECT_FLOAT_EQ(at.y, 191.5f);
    }
  }
}

TEST(LocateTarget, AnImageIsLookedForOnTheScreenNotAskedOfTheGame) {
  engine::Node* root = engine::Node::create();
  engine::Vec2 at;
  std::string why;
  // heroAt would have given a point, so failing here shows that it was not used for an image; the
  // tree holds nothing but its root.
  EXPECT_FALSE(shell::locateTarget(root, aimedAt("brick.png"), &heroAt, at, why));
  EXPECT_NE(why.find("brick.png"), std::string::npos) << why;
}

}  // namespace
