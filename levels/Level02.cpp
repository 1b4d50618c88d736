// Level 2: drop the extinguisher onto the crates, then drop the trigger onto
// it; the foam puts the gunman out of action and the hero can walk to the
// door. Walking into the gunman's sight before that gets the hero shot.
#include "levels/Level02Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 2;
constexpr float kGunmanRange = 200;
// The extinguisher's ball sits this far below the middle of its picture.
constexpr float kExtinguisherAboveBall = 30;
constexpr Vec2 kHeroAt{93, 191.5f};
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kPlankAt{364.5f, 413.5f};
constexpr Vec2 kBrickSize{33, 37};
constexpr Vec2 kBrickAt{502.5f, 415.5f};
constexpr Vec2 kExtinguisherAt{383, 486};
constexpr Vec2 kTriggerAt{503, 472};
constexpr Vec2 kGunmanSize{334, 295};
constexpr Vec2 kGunmanAt{735, 190.5f};
constexpr Vec2 kFoamFromExtinguisher{202, 82};
constexpr Vec2 kDisarmedGunmanAt{739, 197.5f};

// Top-left corners measured from the top of the screen: an unbroken floor.
constexpr float kCrateLeft[] = {32, 136, 236, 338, 439, 543, 645, 742, 838};
constexpr float kCrateTop = 518;

// What the spray puts on screen the moment it starts: the foam's and the
// bang's first frames, the spent extinguisher and trigger.
constexpr const char* kShownBySpray[] = {
    "level2/pengwu/1.png",
    "level2/baoza1/1.png",
    "level2/miehuoqi_result.png",
    "level2/trigger_result.png",
};

// Tap the plank, then the brick.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, kPlankAt},
    {"brick.png", kBrickSize, kBrickAt},
};
}  // namespace

void HelloWorld::addSence2() {
  m_sharedOverrides = level02::tuning().shared;
  m_bSprayed2 = false;

  for (float left : kCrateLeft) addCrate(Vec2(left, kCrateTop));

  addDoor(Vec2(838.5f, 207.5f));
  m_pGunman2 = makeSp("level2/kaiqiang/1.png", kGunmanSize, kGunmanAt, 2);

  m_pSpyButton2 = addStandingHero(kHeroAt);

  m_pPlankButton2 = addFixedBlock("475.png", kPlankSize, kPlankAt, m_pPlank2, m_pPlankBody2);
  m_pBrickButton2 = addFixedBlock("brick.png", kBrickSize, kBrickAt, m_pBrick2, m_pBrickBody2);

  m_pExtinguisher2 = makeSp("929.png", Vec2(46, 106), kExtinguisherAt, 2);
  crCircleB2bodyAction(m_pExtinguisherBody2, kExtinguisherAt.x,
                       kExtinguisherAt.y - kExtinguisherAboveBall, 46, m_pExtinguisher2);
  m_pExtinguisher2->setUserData(&MYFALSE);

  // The object level 14 shows as a bottle; here it is the hammer that
  // strikes the extinguisher's lever.
  m_pTrigger2 = makeSp("543.png", Vec2(30, 78), kTriggerAt, 2);
  showAs(m_pTrigger2, "level2/trigger.png");
  crRectB2bodyAction(m_pTriggerBody2, kTriggerAt.x, kTriggerAt.y, 30, 78, m_pTrigger2);
  m_pTrigger2->setUserData(&MYTRUE);

  addHints(kHints);

  schedule([this](float dt) { startLevel2(dt); }, tickKey(kLevel), 0.01f);
}

std::span<const char* const> HelloWorld::shownBySpray2() { return kShownBySpray; }

void HelloWorld::gunmanFires2(Vec2 hero) {
  unschedule(tickKey(kLevel));
  explosion(m_pGunman2->getPosition() - Vec2(200, 0), 0);
  playEffect("baoza.mp3");
  // The tick has just put the hero's picture on `hero`.
  layHeroDown(0, hero);
  animateInPlace(m_pGunman2, "level2/kaiqiang", kGunmanSize, 3, 0.03f, 1);
  playEffect("medaodi.mp3");
  addFailDialog();
}

void HelloWorld::startLevel2(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton2, hero)) return;
  const b2Vec2& ball = m_pExtinguisherBody2->GetPosition();
  const float ptm = getPTM_RATIO();
  m_pExtinguisher2->setPosition(ball.x * ptm, ball.y * ptm + kExtinguisherAboveBall);

  // Once sprayed, the gunman is harmless for the rest of the level.
  if (!m_bSprayed2 && m_pGunman2->getOpacity() != 0 &&
      distance(m_pGunman2->getPosition(), hero) < kGunmanRange) {
    gunmanFires2(hero);
  }
  doorArrival(hero, kLevel, m_pSpyButton2, false);
}

void HelloWorld::spray2() {
  m_bSprayed2 = true;
  runAnimation(m_pExtinguisher2->getPosition() + kFoamFromExtinguisher, "level2/pengwu", 496, 320,
               1, 37, 0.02f, 1, 0);
  playEffect("pengwu.mp3");

  // The bang: its first frame shows from 0.2 s, it moves and sounds at 0.74 s.
  Sprite* bang = explosion(m_pGunman2->getPosition(), 0.74f);
  delayDisplay(bang, 0.2f, true);
  addSound("baoza.mp3", 0.74f);

  m_pGunman2->removeFromParentAndCleanup(true);
  m_pGunman2 = makeSp("level2/miehuoqi_result.png", Vec2(334, 259), kDisarmedGunmanAt, 0);
  delayDisplay(m_pGunman2, 0.32f, true);

  // The trigger's body goes on driving the spent picture, which does not turn.
  swapBodySprite(m_pTriggerBody2, m_pTrigger2, "543_result.png", Vec2(43, 77), 0);
  showAs(m_pTrigger2, "level2/trigger_result.png");
}

void HelloWorld::beginContact2(b2Body* a, b2Body* b) {
  if (!m_bSprayed2 && isPair(a, b, m_pTriggerBody2, m_pExtinguisherBody2)) spray2();
}

void HelloWorld::onMoveButton2(MoveButton*) {}
