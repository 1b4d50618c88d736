// Level 18: an armed hero on a row of crates, ten sheep dropping one by one,
// and a crosshair with ten bullets to clear the way to the high door.
#include "levels/Level18Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 18;
constexpr int kBullets = 10;
constexpr int kTicksPerSheep = 300;
// The tick count starts at 0, so sheep drop at ticks 299, 599 and so on to 2999. An eleventh would
// be due at 3299, one past this limit, so ten drop in all.
constexpr int kLastSpawnTick = 3298;
constexpr Vec2 kSheepSize{71, 66};
constexpr Vec2 kSheepDrop{480, 440};
// Crates' top-left x, all with top 518 from the top of the screen.
constexpr float kCrateLeft[] = {40, 142, 244, 350, 502, 826};
constexpr float kCrateTop = 518;
}  // namespace

void HelloWorld::addSence18() {
  m_sharedOverrides = level18::tuning().shared;
  m_nBullets = kBullets;
  m_nTick18 = 0;

  addBulletCounter(m_nBullets, Vec2(130, 564.5f));

  for (float left : kCrateLeft) addCrate(Vec2(left, kCrateTop));

  addDoor(Vec2(862.5f, 225.5f));

  m_pSpyButton18 = addArmedHero(Vec2(101, 191.5f));
  m_pAim18 = addCrosshair(&HelloWorld::clickMiaoZun18);

  schedule([this](float dt) { startLevel18(dt); }, tickKey(kLevel), 0.01f);
}

// Sprite and body go into separate lists; clickMiaoZun18 pairs them again through the sprite
// linked to the body, not by index.
void HelloWorld::spawnSheep18() {
  Sprite* sheep = makeSp("level18/sheep.png", kSheepSize, kSheepDrop, 2);
  m_vecSheep18.push_back(sheep);
  b2Body* body = nullptr;
  crCircleB2bodyAction(body, kSheepDrop.x, kSheepDrop.y, 66, sheep);
  sheep->setUserData(&MYTRUE);
  m_vecSheepBodies18.push_back(body);
}

void HelloWorld::startLevel18(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton18, hero)) return;
  int n = m_nTick18++;
  if (n <= kLastSpawnTick && (n + 1) % kTicksPerSheep == 0) spawnSheep18();
  doorArrival(hero, kLevel, m_pSpyButton18, false);
}

// Level 19 fires through here too. On false nothing has changed and the caller must stop; on true
// the bullet is spent, whether or not it hits anything.
bool HelloWorld::fireBullet(Vec2 at) {
  if (m_bFinish || m_nBullets <= 0) return false;
  --m_nBullets;
  Vec2 counterAt = m_pBulletLabel ? m_pBulletLabel->getPosition() : Vec2(130, 564.5f);
  addNumberToScreen(m_nBullets, counterAt, Color3B{255, 255, 255}, m_pBulletLabel);
  explosion(at, 0)->setLocalZOrder(4);
  playEffect("baoza.mp3");
  playEffect("shot.mp3");
  return true;
}

void HelloWorld::clickMiaoZun18(Ref*, ControlEvent) {
  Vec2 aim = m_pAim18->getPosition();
  if (!fireBullet(aim)) return;
  // One shot removes each sheep under the aim point. The index moves on only past a missed sheep:
  // after an erase the next one has slid into the same slot, and stepping on would skip it.
  for (std::size_t i = 0; i < m_vecSheep18.size();) {
    Sprite* sheep = m_vecSheep18[i];
    if (!RectContainPt(sheep->getPosition(), kSheepSize, aim)) {
      ++i;
      continue;
    }
    for (auto body = m_vecSheepBodies18.begin(); body != m_vecSheepBodies18.end(); ++body) {
      if (bodySprite(*body) == sheep) {
        // Copied out because the erase below invalidates the iterator, which is also why the loop
        // breaks at once. Box2D forbids DestroyBody during a world step, so this removal can't
        // move into beginContact18.
        b2Body* hit = *body;
        setBodySprite(hit, nullptr);
        m_vecSheepBodies18.erase(body);
        m_pB2World->DestroyBody(hit);
        break;
      }
    }
    sheep->removeFromParentAndCleanup(true);
    m_vecSheep18.erase(m_vecSheep18.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HelloWorld::beginContact18(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton18(MoveButton*) {}
