// Level 13: three springs sit in the gaps of a fixed floor and keep heavy
// balls bouncing above them. The hero must cross each gap while its ball is
// up in the air; any ball that touches him knocks him down.
#include "levels/Level13Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 13;
constexpr Vec2 kHeroAt{90, 186.5f};
// Top-left corners, y from the top of the screen: a floor that never moves,
// with the springs in its gaps.
constexpr Vec2 kCrateCorners[] = {{60, 518}, {159, 518}, {308, 518}, {473, 518}, {633, 518}};
// The first ball's place across comes from the tuning table.
constexpr Vec2 kBallAt[] = {{277.5f, 159.5f}, {436.5f, 210.5f}, {600.5f, 262.5f}};
constexpr Vec2 kSpringAt[] = {{282.5f, 67.5f}, {433.5f, 70.5f}, {601.5f, 71.5f}};
// A spring throws a ball whose centre is anywhere in its whole picture, not
// just on its thin body.
constexpr Vec2 kSpringReach{49, 73};
constexpr float kSpringBodyHeight = 10;
// The throw speed, per unit of the ball's mass: heavy balls fly high.
constexpr float kThrowPerMass = 0.5f;
}  // namespace

void HelloWorld::addSence13() {
  const level13::Tuning& tuning = level13::tuning();
  m_sharedOverrides = tuning.shared;
  addCrates(kCrateCorners, false);
  addDoor(Vec2(776.5f, 207.5f));
  m_pSpyButton13 = addStandingHero(kHeroAt);

  for (int i = 0; i < 3; ++i) {
    Vec2 at = i == 0 ? Vec2(tuning.firstBallX, kBallAt[0].y) : kBallAt[i];
    Sprite* ball = makeSp("level13/1902.png", Vec2(71, 71), at, 2);
    crCircleB2bodyAction(m_arrBallBody13[i], at.x, at.y, 50, ball);
    ball->setUserData(&MYTRUE);
  }
  for (int j = 0; j < 3; ++j) {
    Vec2 at = kSpringAt[j];
    Sprite* spring =
        runAnimation(at, "level13/tanhuan", kSpringReach.x, kSpringReach.y, 1, 12, 0.03f, -1, 0);
    crRectB2body(m_arrSpringBody13[j], at.x, at.y, kSpringReach.x, kSpringBodyHeight, spring);
  }

  schedule([this](float dt) { startLevel13(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::throwBalls13() {
  // Every step: each place is worked out once (a throw moves nothing).
  const float ptm = getPTM_RATIO();
  Vec2 springAt[std::size(m_arrSpringBody13)];
  for (std::size_t j = 0; j < std::size(m_arrSpringBody13); ++j) {
    if (const b2Body* spring = m_arrSpringBody13[j])
      springAt[j] = Vec2(spring->GetPosition().x * ptm, spring->GetPosition().y * ptm);
  }
  for (b2Body* ball : m_arrBallBody13) {
    if (!ball) continue;
    const Vec2 centre(ball->GetPosition().x * ptm, ball->GetPosition().y * ptm);
    for (std::size_t j = 0; j < std::size(m_arrSpringBody13); ++j) {
      if (m_arrSpringBody13[j] && RectContainPt(springAt[j], kSpringReach, centre))
        ball->SetLinearVelocity(b2Vec2(0, kThrowPerMass * ball->GetMass()));
    }
  }
}

void HelloWorld::startLevel13(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton13, hero)) return;
  doorArrival(hero, kLevel, m_pSpyButton13, false);
  // The springs still act on the tick the hero leaves.
  throwBalls13();
}

void HelloWorld::beginContact13(b2Body* a, b2Body* b) {
  for (b2Body* ball : m_arrBallBody13) {
    if (!isPair(a, b, m_pSpyBody, ball)) continue;
    // The balls freeze where they are behind the fallen hero.
    knockDown(kLevel, {m_arrBallBody13[0], m_arrBallBody13[1], m_arrBallBody13[2]});
    return;
  }
}

void HelloWorld::onMoveButton13(MoveButton*) {}
