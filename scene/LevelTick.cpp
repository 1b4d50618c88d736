// What every level tick shares: the world step with sprite sync, the hero's
// tap, and the walk through the exit door.
#include "scene/HelloWorld.h"
#include "scene/SharedTuning.h"

using namespace engine;

namespace {
float s_ptmRatio = 0;
float s_dampingPower = 0;
constexpr float kHeroAboveBody = 35;
constexpr float kDoorReach = 60;

float frameWidth() {
  GLView* view = Director::instance().getOpenGLView();
  return view ? view->getFrameSize().width : 960;
}
}  // namespace

HelloWorld::WorldStepWatcher* HelloWorld::s_pStepWatcher = nullptr;

float HelloWorld::getPTM_RATIO() {
  // Read once per run: the world must not change when the window does.
  if (s_ptmRatio == 0) {
    const SharedTuning& tuning = sharedTuning();
    s_ptmRatio =
        frameWidth() < tuning.wideFramePixels ? tuning.pointsPerMetre : tuning.pointsPerMetreWide;
  }
  return s_ptmRatio;
}

float HelloWorld::getDAMPING_POWER() {
  if (s_dampingPower == 0) {
    const SharedTuning& tuning = sharedTuning();
    s_dampingPower = frameWidth() < tuning.wideFramePixels ? tuning.damping : tuning.dampingWide;
  }
  return s_dampingPower;
}

void HelloWorld::fixPhysicsScale() {
  s_ptmRatio = 0;
  s_dampingPower = 0;
  getPTM_RATIO();
  getDAMPING_POWER();
}

WorldStep HelloWorld::worldStep() const {
  return m_sharedOverrides.step.value_or(sharedTuning().step);
}

HeroPush HelloWorld::heroPush() const {
  return m_sharedOverrides.heroPush.value_or(sharedTuning().heroPush);
}

void HelloWorld::afterWorldStep(std::function<void()> fn) {
  // Without a world there is nothing left for the work to change.
  if (!m_pB2World) return;
  if (m_pB2World->IsLocked()) {
    m_vecAfterStep.push_back(std::move(fn));
  } else {
    fn();
  }
}

void HelloWorld::releaseWorld() {
  // What was waiting for the step belongs to this world and goes with it.
  m_vecAfterStep.clear();
  // Torn down by a contact reaction: Box2D is still inside Step and goes on
  // using the world until it returns, so it is freed then.
  if (m_pB2World && m_pB2World->IsLocked()) m_pRetiredWorld = std::move(m_pB2World);
  m_pB2World.reset();
}

void HelloWorld::startPublic(float dt) {
  b2World* const world = m_pB2World.get();
  if (!world) return;
  const WorldStep step = worldStep();
  const int subSteps = step.subSteps > 0 ? step.subSteps : 1;
  const float subDt = dt / float(subSteps);
  for (int i = 0; i < subSteps && m_pB2World.get() == world; ++i) {
    if (s_pStepWatcher)
      s_pStepWatcher->beforeStep(*world, subDt, step.velocityIterations, step.positionIterations);
    world->Step(subDt, step.velocityIterations, step.positionIterations);
  }
  // A contact reaction may have torn the screen down (and the world with it).
  if (m_pB2World.get() != world) {
    m_pRetiredWorld.reset();
    return;
  }
  if (!m_vecAfterStep.empty()) {
    auto pending = std::move(m_vecAfterStep);
    m_vecAfterStep.clear();
    for (auto& fn : pending) {
      fn();
      // A change that tore the screen down takes the rest with the world.
      if (m_pB2World.get() != world) return;
    }
  }

  const float ptm = getPTM_RATIO();
  for (b2Body* body = m_pB2World->GetBodyList(); body; body = body->GetNext()) {
    Sprite* sprite = bodySprite(body);
    if (!sprite) continue;
    const b2Vec2& p = body->GetPosition();
    sprite->setPosition(p.x * ptm, p.y * ptm);
    auto* turns = static_cast<bool*>(sprite->getUserData());
    if (turns && *turns) sprite->setRotation(body->GetAngle() * -57.29578f);
  }
  for (PaintButton* block : m_vecBlocks) {
    if (block->m_pBlockSprite) block->setPosition(block->m_pBlockSprite->getPosition());
  }
  // Most levels pose no hero.
  if (m_pPosedHero) updateHeroPose(dt);
}

void HelloWorld::clickSpyLevel1(Ref* sender, ControlEvent) {
  const int level = m_nLevel % levels::kScreenCount;
  auto* tapArea = dynamic_cast<Control*>(sender);
  if (m_bFinish || (tapArea && !tapArea->isEnabled()) || !m_pSpy) return;
  if (m_pSpy->getOpacity() == 0) return;  // a hidden hero cannot be tapped

  if (m_pSpyBody && m_pSpyBody->GetType() == b2_dynamicBody) {
    const float mass = m_pSpyBody->GetMass();
    const HeroPush push = heroPush();
    m_pSpyBody->ApplyLinearImpulse(b2Vec2(push.right * mass, push.down * mass),
                                   m_pSpyBody->GetWorldCenter(), true);
  }

  Vec2 at = m_pSpy->getPosition();
  setBodySprite(m_pSpyBody, nullptr);
  m_pSpy->removeFromParentAndCleanup(true);
  Sprite* walker = nullptr;
  if (level == 16) walker = heroWalkAnimation16(at);
  if (walker) {
    startHeroPose(walker, "level16/nahuapao", 12, Size(102, 139));
  } else if (level >= 18 && level <= 20) {
    walker = runAnimation(at, "spy_kaiqiang", 114, 139, 1, 10, 0.02f, -1, 0);
    startHeroPose(walker, "spy_kaiqiang", 10, Size(114, 139));
  } else {
    walker = runAnimation(at, "spy_walk", 76, 139, 1, 10, 0.02f, -1, 0);
    startHeroPose(walker, "spy_walk", 10, Size(76, 139));
  }
  m_pSpy = walker;
  m_pSpy->setLocalZOrder(2);
  setBodySprite(m_pSpyBody, m_pSpy);
}

bool HelloWorld::heroTickBegin(float dt, PaintButton* heroTapArea, Vec2& heroPoint) {
  if (!m_pB2World && !m_pSpyBody) return false;
  startPublic(dt);
  if (!m_pSpyBody || !m_pB2World) return false;
  const b2Vec2& body = m_pSpyBody->GetPosition();
  const float ptm = getPTM_RATIO();
  heroPoint = Vec2(body.x * ptm, body.y * ptm + kHeroAboveBody);
  if (m_pSpy) m_pSpy->setPosition(heroPoint);
  if (heroTapArea) heroTapArea->setPosition(heroPoint);
  return true;
}

bool HelloWorld::doorArrival(Vec2 heroPoint, int level, PaintButton* heroTapArea,
                             bool doorAlreadyOpen) {
  if (!m_pDoor || distance(m_pDoor->getPosition(), heroPoint) >= kDoorReach) return false;
  unschedule(tickKey(level));
  runAnimation(heroPoint, "cloud_disappear", 87, 78, 1, 13, 0.02f, 1, 0)->setLocalZOrder(3);
  if (m_pSpy) {
    setBodySprite(m_pSpyBody, nullptr);
    m_pSpy->removeFromParentAndCleanup(true);
    m_pSpy = nullptr;
  }
  if (heroTapArea) heroTapArea->setEnabled(false);
  if (!doorAlreadyOpen) {
    Vec2 at = m_pDoor->getPosition();
    m_pDoor->removeFromParentAndCleanup(true);
    m_pDoor = makeSp(kOpenDoorPicture, Vec2(131, 171), at, 1);
  }
  playEffect("jumpdoor.mp3");
  addSucDialog();
  return true;
}

void HelloWorld::vanishBeforeDoor(Sprite*& vanishing, Vec2 heroPoint, Vec2 openDoorAt) {
  constexpr float kVanishReach = 200;
  if (!vanishing || distance(vanishing->getPosition(), heroPoint) >= kVanishReach) return;
  runAnimation(vanishing->getPosition(), "cloud_disappear", 87, 78, 1, 13, 0.02f, 1, 0)
      ->setLocalZOrder(3);
  vanishing->removeFromParentAndCleanup(true);
  vanishing = nullptr;
  if (m_pDoor) m_pDoor->removeFromParentAndCleanup(true);
  m_pDoor = makeSp(kOpenDoorPicture, Vec2(131, 171), openDoorAt, 1);
}
