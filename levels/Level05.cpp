// Level 5: a live wire runs over the ground with a cart sliding along it. Tap
// the monkey's brick and the hero's plank away and walk the hero to the door
// without touching the wire, or the monkey once the wire has charged him.
#include "levels/Level05Tuning.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
constexpr int kLevel = 5;
constexpr Vec2 kDoorAt{814.5f, 259.5f};
// The wire spans x 32 to 928 and y 129 to 151; nothing shows it.
constexpr Vec2 kWireAt{480, 140};
constexpr Vec2 kWireSize{896, 22};

// The plank under the hero, then the brick under the monkey; neither moves.
constexpr Block kBlocks[] = {{"475.png", {230, 279}}, {"brick.png", {587, 344}}};

constexpr Vec2 kHeroAt{306, 430.5f};
constexpr Vec2 kMonkeySize{86, 122};
constexpr Vec2 kMonkeyAt{611, 398};
constexpr Vec2 kMonkeyBodyAt{611, 336};
constexpr float kMonkeyDiameter = 86;
// The cart's underside rests exactly on the wire's top.
constexpr Vec2 kCartSize{124, 95};
constexpr Vec2 kCartAt{546, 198.5f};
constexpr float kCartTurnLeftOf = 200;
constexpr float kCartTurnRightOf = 760;
constexpr float kCartStep = 1;
// A charged monkey is thrown up 50 m/s each time he touches the wire.
constexpr float kFlingSpeed = 50;

// Tap the brick first, then the plank.
constexpr Picture kHints[] = {
    {"brick.png", {33, 37}, {603.5f, 277.5f}},
    {"475.png", {163, 41}, {311.5f, 340.5f}},
};
}  // namespace

void HelloWorld::addSence5() {
  m_sharedOverrides = level05::tuning().shared;
  m_bCartLeft5 = true;
  m_bMonkeyBounce5 = false;
  m_bMonkeyCharged5 = false;

  addDoor(kDoorAt);
  crRectB2body(m_pWireBody5, kWireAt.x, kWireAt.y, kWireSize.x, kWireSize.y, nullptr);
  for (const Block& block : kBlocks) createBlock(block.image, block.topLeft, false);

  m_pSpyButton5 = addStandingHero(kHeroAt);

  // The picture is drawn on the body's centre from the first tick on.
  m_pMonkey5 = makeSp("level5/houzi.png", kMonkeySize, kMonkeyAt, 2);
  crCircleB2bodyAction(m_pMonkeyBody5, kMonkeyBodyAt.x, kMonkeyBodyAt.y, kMonkeyDiameter,
                       m_pMonkey5);
  m_pMonkey5->setUserData(&MYTRUE);

  m_pCart5 = makeSp("1819.png", kCartSize, kCartAt, 2);
  crRectB2body(m_pCartBody5, kCartAt.x, kCartAt.y, kCartSize.x, kCartSize.y, m_pCart5);
  m_pCart5->setUserData(&MYFALSE);

  m_pMonkeySpark5 = nullptr;
  m_pSpySpark5 = nullptr;

  addHints(kHints);

  schedule([this](float dt) { startLevel5(dt); }, tickKey(kLevel), 0.01f);
}

void HelloWorld::moveCart5() {
  const Vec2 at = m_pCart5->getPosition();
  if (at.x < kCartTurnLeftOf) {
    m_bCartLeft5 = false;
  } else if (at.x > kCartTurnRightOf) {
    m_bCartLeft5 = true;
  }
  // A static body cannot be moved by the world, so the cart is rebuilt one
  // point further along.
  m_pB2World->DestroyBody(m_pCartBody5);
  const float x = m_bCartLeft5 ? at.x - kCartStep : at.x + kCartStep;
  crRectB2body(m_pCartBody5, x, at.y, kCartSize.x, kCartSize.y, m_pCart5);
}

void HelloWorld::startLevel5(float dt) {
  Vec2 hero;
  if (!heroTickBegin(dt, m_pSpyButton5, hero)) return;

  if (m_pMonkeySpark5) m_pMonkeySpark5->setPosition(m_pMonkey5->getPosition());
  if (m_pSpySpark5 && m_pSpy) m_pSpySpark5->setPosition(m_pSpy->getPosition());

  if (m_pMonkey5 && m_bMonkeyBounce5) {
    b2Body* monkey = m_pMonkeyBody5;
    if (monkey->GetType() == b2_dynamicBody && monkey->IsAwake()) {
      monkey->ApplyLinearImpulse(b2Vec2(0, kFlingSpeed * monkey->GetMass()), monkey->GetPosition(),
                                 false);
    }
    m_bMonkeyBounce5 = false;
  }

  moveCart5();
  // The hero's shock during this step has already decided the level.
  if (m_bFinish) return;
  doorArrival(hero, kLevel, m_pSpyButton5, false);
}

HelloWorld::Sprite* HelloWorld::electricShock5(Vec2 p) {
  Sprite* sparks = runAnimation(p, "level5/cudian", 403, 400, 1, 48, 0.02f, -1, 0);
  sparks->setScale(0.5f);
  sparks->setLocalZOrder(3);
  playEffect("cudian.mp3");
  return sparks;
}

void HelloWorld::electrocuteHero5() {
  unschedule(tickKey(kLevel));
  // The hero stays where he is; the sparks are drawn over him.
  m_pSpySpark5 = electricShock5(m_pSpy ? m_pSpy->getPosition() : Vec2());
  addFailDialog();
}

void HelloWorld::beginContact5(b2Body* a, b2Body* b) {
  if (isPair(a, b, m_pMonkeyBody5, m_pWireBody5)) {
    if (!m_bMonkeyCharged5) {
      m_bMonkeyCharged5 = true;
      m_pMonkeySpark5 = electricShock5(m_pMonkey5->getPosition());
    }
    m_bMonkeyBounce5 = true;
  }
  if (!m_pSpySpark5 && isPair(a, b, m_pSpyBody, m_pWireBody5)) electrocuteHero5();
  if (!m_pSpySpark5 && m_bMonkeyCharged5 && isPair(a, b, m_pSpyBody, m_pMonkeyBody5)) {
    electrocuteHero5();
  }
}

void HelloWorld::onMoveButton5(MoveButton*) {}
