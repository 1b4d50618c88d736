// The walking hero's picture follows what his body does: the walk cycle
// while he moves along, his standing picture when he has stopped, and a fall
// pose while he is in the air (for the plain hero, whose pack has one).
#include <cmath>

#include "scene/HelloWorld.h"
#include "scene/PlayerHelp.h"

using namespace engine;

namespace {
// Slower than this (points a second) he is standing, not walking.
constexpr float kWalkingSpeed = 6;
// How long a new state must last before the picture changes, so a bounce on
// landing or a wobble does not flicker.
constexpr float kSettleSeconds = 0.1f;
constexpr float kFrameSeconds = 0.04f;

// In the air is touching nothing at all: a hero against a wall or on the
// edge of a crate still has his feet on something.
bool touchesSomething(b2Body* body) {
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    const b2Contact* contact = edge->contact;
    if (contact->IsTouching() && !contact->GetFixtureA()->IsSensor() &&
        !contact->GetFixtureB()->IsSensor())
      return true;
  }
  return false;
}
}  // namespace

void HelloWorld::startHeroPose(Sprite* walker, const std::string& dir, int frames, Size size) {
  m_pPosedHero = nullptr;
  if (!playerHelpOn() || !walker) return;
  m_pPosedHero = walker;
  m_heroPose = {dir, frames, size, HeroPose::Walk, HeroPose::Walk, 0.0f, nullptr};
  // The walk cycle runs from the tap, as it always has; from here on it is
  // the pose that starts and stops it.
  walker->stopAllActions();
  setHeroPose(HeroPose::Walk);
}

void HelloWorld::setHeroPose(HeroPose pose) {
  Sprite* hero = m_pPosedHero;
  if (m_heroPose.walking) {
    hero->stopAction(m_heroPose.walking);
    m_heroPose.walking = nullptr;
  }
  m_heroPose.shown = pose;
  const Rect rect(0, 0, m_heroPose.size.width, m_heroPose.size.height);
  auto cycleFrame = [&](int n) {
    return SpriteFrame::create(m_heroPose.dir + "/" + i2str(n) + ".png", rect);
  };
  if (pose == HeroPose::Walk) {
    std::vector<SpriteFrame*> frames;
    for (int n = 1; n <= m_heroPose.frames; ++n) frames.push_back(cycleFrame(n));
    Animation* cycle = Animation::create(frames, kFrameSeconds, 1);
    m_heroPose.walking =
        hero->runAction(Repeat::create(Animate::create(cycle), Node::kRepeatForever));
    return;
  }
  // Standing is the cycle's first picture, the one he stood in before the
  // first tap.
  const bool ownFall = pose == HeroPose::Fall && m_heroPose.dir == "spy_walk";
  hero->setSpriteFrame(ownFall ? SpriteFrame::create("spy_fall.png", rect) : cycleFrame(1));
}

void HelloWorld::updateHeroPose(float dt) {
  if (!m_pPosedHero || m_pPosedHero != m_pSpy || !m_pSpyBody ||
      bodySprite(m_pSpyBody) != m_pPosedHero) {
    m_pPosedHero = nullptr;
    return;
  }
  const b2Vec2 v = m_pSpyBody->GetLinearVelocity();
  const float speed = std::hypot(v.x, v.y) * getPTM_RATIO();
  HeroPose wanted = HeroPose::Stand;
  if (!touchesSomething(m_pSpyBody))
    wanted = HeroPose::Fall;
  else if (speed > kWalkingSpeed)
    wanted = HeroPose::Walk;
  if (wanted != m_heroPose.pending) {
    m_heroPose.pending = wanted;
    m_heroPose.settle = 0;
  }
  if (wanted == m_heroPose.shown) return;
  m_heroPose.settle += dt;
  if (m_heroPose.settle < kSettleSeconds) return;
  setHeroPose(wanted);
}
