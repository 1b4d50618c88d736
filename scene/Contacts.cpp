// Collisions become game events: the frame of the dispatch and the reactions
// several levels share.
#include "scene/HelloWorld.h"

using namespace engine;

// Replaces Box2D's default filter, so category bits, mask bits and group indices on fixtures have
// no effect.
bool HelloWorld::ShouldCollide(b2Fixture*, b2Fixture*) { return true; }

// Box2D calls this during the world step, when bodies may not be created or destroyed; rules that
// need to do so must go through afterWorldStep. Once the level is finished, contacts are ignored.
void HelloWorld::BeginContact(b2Contact* contact) {
  if (m_bFinish) return;
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  runContactRules(m_nLevel % levels::kScreenCount, a, b);
}

// The null check keeps a rule from matching on a body its level has not built or has already
// cleared.
bool HelloWorld::isPair(const b2Body* a, const b2Body* b, const b2Body* x, const b2Body* y) {
  if (!x || !y) return false;
  return (a == x && b == y) || (a == y && b == x);
}

std::string HelloWorld::tickKey(int level) { return "startLevel" + i2str(level); }

void HelloWorld::knockDown(int level, std::initializer_list<b2Body*> detachFirst) {
  // Bodies let go of their sprites before any sprite is removed, or a later step could move a
  // freed one. setBodySprite skips null bodies.
  for (b2Body* body : detachFirst) setBodySprite(body, nullptr);
  setBodySprite(m_pSpyBody, nullptr);
  unschedule(tickKey(level));
  Vec2 at;
  if (m_pSpy) {
    at = m_pSpy->getPosition();
    m_pSpy->removeFromParentAndCleanup(true);
  }
  m_pSpy = makeSp("MeDaoDi.png", Vec2(155, 137), at, 2);
  playEffect("medaodi.mp3");
  addFailDialog();
}

HelloWorld::Sprite* HelloWorld::enemyFall(b2Body* enemyBody, Sprite*& enemy) {
  setBodySprite(enemyBody, nullptr);
  // Without an enemy sprite the animation plays at the default position.
  Vec2 at;
  if (enemy) {
    at = enemy->getPosition();
    enemy->removeFromParentAndCleanup(true);
  }
  enemy = runAnimation(at, "level4/enemy4_daodi", 177, 151, 1, 3, 0.03f, 1, 0);
  return enemy;
}

void HelloWorld::crash(int level, Sprite* aircraft, FireForm fire) {
  aircraftDown(level, aircraft ? aircraft->getPosition() : Vec2(), 0, 0.22f, fire);
}

// The explosion and flames are lifted to z 3, since animations start at 1. Hidden flames also go
// through delayDisplay, which shows them after 0.22 s whatever fireDelay is.
void HelloWorld::aircraftDown(int level, Vec2 at, float explosionDelay, float fireDelay,
                              FireForm fire) {
  unschedule(tickKey(level));
  runAnimation(at, "level6/feiji_baoza", 238, 207, 1, 11, 0.02f, 1, explosionDelay)
      ->setLocalZOrder(3);
  playEffect("baoza.mp3");
  Sprite* flames = runAnimation(at + Vec2(0, 150), "fire1", 154, 301, 1, 29, 0.02f, -1, fireDelay);
  flames->setLocalZOrder(3);
  if (fire == FireForm::Hidden) delayDisplay(flames, 0.22f, true);
  addFailDialog();
}

HelloWorld::Sprite* HelloWorld::explosion(Vec2 p, float startDelay) {
  return runAnimation(p, "level2/baoza1", 334, 295, 1, 16, 0.02f, 1, startDelay);
}

void HelloWorld::levelWon(int level) {
  unschedule(tickKey(level));
  addSucDialog();
}
