// Level 2: drop the extinguisher onto the crates, then drop the trigger onto
// it; the foam puts the gunman out of action and the hero can walk to the
// door. Walking into the gunman's sight before that gets the hero shot.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 2;
constexpr float kGunmanRange = 200;
// The extinguisher's ball sits this far below the middle of its picture.
constexpr float kExtinguisherAboveBall = 30;
constexpr Vec2 kCrateSize{95, 90};
constexpr Vec2 kHeroSize{76, 139};
constexpr Vec2 kHeroAt{93, 191.5f};
constexpr Vec2 kPlankSize{163, 41};
constexpr Vec2 kPlankAt{364.5f, 413.5f};
constexpr Vec2 kBrickSize{33, 37};
constexpr Vec2 kBrickAt{502.5f, 415.5f};
constexpr Vec2 kExtinguisherAt{383, 486};
constexpr Vec2 kTriggerAt{503, 472};
constexpr Vec2 kGunmanAt{735, 190.5f};
constexpr Vec2 kFoamFromExtinguisher{202, 82};
constexpr Vec2 kDisarmedGunmanAt{739, 197.5f};

// Top-left corners measured from the top of the screen: an unbroken floor.
constexpr float kCrateLeft[] = {32, 136, 236, 338, 439, 543, 645, 742, 838};
constexpr float kCrateTop = 518;

struct Picture {
  const char* image;
  Vec2 size;
  Vec2 position;
};
// Tap the plank, then the brick.
constexpr Picture kHints[] = {
    {"475.png", kPlankSize, kPlankAt},
    {"brick.png", kBrickSize, kBrickAt},
};

Size sizeOf(Vec2 v) { return Size(v.x, v.y); }
}  // namespace

void HelloWorld::addSence2() {
  m_bSprayed2 = false;

  for (float left : kCrateLeft) {
    Vec2 centre(left + kCrateSize.x / 2, 640 - kCrateTop - kCrateSize.y / 2);
    Sprite* crate = makeSp("1769.png", kCrateSize, centre, 2);
    b2Body* body = nullptr;
    crRectB2bodyAction(body, centre.x, centre.y, kCrateSize.x, kCrateSize.y, crate);
    crate->setUserData(&MYTRUE);
  }

  m_pDoor = makeSp("door1/1.png", Vec2(131, 171), Vec2(838.5f, 207.5f), 1);
  m_pGunman2 = makeSp("level2/kaiqiang/1.png", Vec2(334, 295), kGunmanAt, 2);

  m_pSpy = makeSp("spy_walk/1.png", kHeroSize, kHeroAt, 2);
  m_pSpyButton2 =
      makeTapArea("empty.png", sizeOf(kHeroSize), kHeroAt, &HelloWorld::clickSpyLevel1, 3);
  crCircleB2bodyAction(m_pSpyBody, kHeroAt.x, kHeroAt.y - 35, 50, m_pSpy);
  m_pSpy->setUserData(&MYFALSE);

  // The plank and the brick never move, so their tap areas need not follow.
  m_pPlank2 = makeSp("475.png", kPlankSize, kPlankAt, 2);
  crRectB2body(m_pPlankBody2, kPlankAt.x, kPlankAt.y, kPlankSize.x, kPlankSize.y, m_pPlank2);
  m_pPlank2->setUserData(&MYFALSE);
  m_pPlankButton2 =
      makeTapArea("empty.png", sizeOf(kPlankSize), kPlankAt, &HelloWorld::clickBlock, 2);
  m_pPlankButton2->m_pBlockSprite = m_pPlank2;
  m_pPlankButton2->m_pBlockBody = m_pPlankBody2;

  m_pBrick2 = makeSp("brick.png", kBrickSize, kBrickAt, 2);
  crRectB2body(m_pBrickBody2, kBrickAt.x, kBrickAt.y, kBrickSize.x, kBrickSize.y, m_pBrick2);
  m_pBrick2->setUserData(&MYFALSE);
  m_pBrickButton2 =
      makeTapArea("empty.png", sizeOf(kBrickSize), kBrickAt, &HelloWorld::clickBlock, 2);
  m_pBrickButton2->m_pBlockSprite = m_pBrick2;
  m_pBrickButton2->m_pBlockBody = m_pBrickBody2;

  m_pExtinguisher2 = makeSp("929.png", Vec2(46, 106), kExtinguisherAt, 2);
  crCircleB2bodyAction(m_pExtinguisherBody2, kExtinguisherAt.x,
                       kExtinguisherAt.y - kExtinguisherAboveBall, 46, m_pExtinguisher2);
  m_pExtinguisher2->setUserData(&MYFALSE);

  m_pTrigger2 = makeSp("543.png", Vec2(30, 78), kTriggerAt, 2);
  crRectB2bodyAction(m_pTriggerBody2, kTriggerAt.x, kTriggerAt.y, 30, 78, m_pTrigger2);
  m_pTrigger2->setUserData(&MYTRUE);

  for (const Picture& hint : kHints) {
    m_vecHintSprites.push_back(makeSp(hint.image, hint.size, hint.position, 0));
  }

  schedule([this](float dt) { startLevel2(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::gunmanFires2(Vec2 hero) {
  unschedule(tickKey(kLevel));
  Vec2 gunman = m_pGunman2->getPosition();
  explosion(gunman - Vec2(200, 0), 0);
  playEffect("baoza.mp3");

  setBodySprite(m_pSpyBody, nullptr);
  if (m_pSpy) m_pSpy->removeFromParentAndCleanup(true);
  m_pSpy = makeSp("MeDaoDi.png", Vec2(155, 137), hero, 0);

  m_pGunman2->removeFromParentAndCleanup(true);
  m_pGunman2 = runAnimation(gunman, "level2/kaiqiang", 334, 295, 1, 3, 0.03f, 1, 0);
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
  setBodySprite(m_pTriggerBody2, nullptr);
  Vec2 at = m_pTrigger2->getPosition();
  m_pTrigger2->removeFromParentAndCleanup(true);
  m_pTrigger2 = makeSp("543_result.png", Vec2(43, 77), at, 0);
  setBodySprite(m_pTriggerBody2, m_pTrigger2);
}

void HelloWorld::beginContact2(b2Body* a, b2Body* b) {
  if (!m_bSprayed2 && isPair(a, b, m_pTriggerBody2, m_pExtinguisherBody2)) spray2();
}

void HelloWorld::onMoveButton2(MoveButton*) {}
