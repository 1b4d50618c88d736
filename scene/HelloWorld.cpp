#include "scene/HelloWorld.h"

#include <engine/Log.h>

#include <algorithm>
#include <iterator>
#include <new>

using namespace engine;

int HelloWorld::m_nLevel = 0;
int HelloWorld::m_nType = 0;
int HelloWorld::m_arrBlock[levels::kScreenCount] = {1, 1};
bool HelloWorld::MYTRUE = true;
bool HelloWorld::MYFALSE = false;
int HelloWorld::s_nAnimationCounter = 0;

void HelloWorld::resetRunState() {
  m_nLevel = 0;
  m_nType = 0;
  std::fill(std::begin(m_arrBlock), std::end(m_arrBlock), 0);
  m_arrBlock[0] = 1;
  m_arrBlock[1] = 1;
  s_nAnimationCounter = 0;
}

namespace {
constexpr float kScreenChangeSeconds = 0.5f;
constexpr int kTopZ = 10000;
}  // namespace

Scene* HelloWorld::createScene() {
  Scene* scene = Scene::create();
  if (HelloWorld* layer = HelloWorld::create()) scene->addChild(layer);
  return scene;
}

HelloWorld* HelloWorld::create() {
  auto* layer = new (std::nothrow) HelloWorld();
  if (!layer) return nullptr;
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

HelloWorld::~HelloWorld() {
  // The world belongs to the layer; destroy() normally frees it first.
  releaseWorld();
}

void HelloWorld::readStoredProgress() {
  int stored = Settings::instance().getIntegerForKey(kProgressKey, 0);
  if (stored < 0) {
    // No level is below the first: the file was edited by hand. Play starts
    // from level 1, and the file stays as it is, with its other keys, until
    // the next win rewrites this one. Said once, not at every screen.
    static bool warned = false;
    if (!warned)
      Log::warn("settings", "the progress stored in " + Settings::instance().path() +
                                " is below zero (" + i2str(stored) + "); only level 1 is open");
    warned = true;
    stored = 0;
  }
  if (stored == 0) stored = 1;
  // Only levels up to 16 come back unlocked at launch; later ones must be
  // won again in the run.
  if (stored > 16) stored = 16;
  for (int i = 0; i <= stored; ++i) m_arrBlock[i] = 1;
}

bool HelloWorld::init() {
  AudioEngine::instance().stopAllEffects();
  if (s_bClickPending) {
    s_bClickPending = false;
    playEffect("click.mp3");
  }
  m_bFinish = false;
  PaintButton::m_pWorld = this;
  MoveButton::m_pWorld = this;
  MyControlSlider::m_pWorld = this;
  readStoredProgress();

  int level = m_nLevel % levels::kScreenCount;
  int screen = -1;
  if (m_nType == 0) {
    m_nType = 1;
    if (level == 0) {
      buildIntro();
      screen = 0;
      m_eScreen = Screen::Intro;
    }
  } else if (level == levels::kEndingScreen) {
    buildEnding();
    screen = levels::kEndingScreen;
    m_eScreen = Screen::Ending;
  } else if (level == 0) {
    buildLevelSelect();
    screen = 0;
    m_eScreen = Screen::LevelSelect;
  } else if (level > 0) {
    buildLevelFrame(level);
    screen = level;
    m_eScreen = Screen::Level;
  }
  if (screen >= 0) EventLog::emit("screen " + i2str(screen));
  warmNextScreens(m_eScreen);
  settleDemo();

  scheduleSoundCues();
  return Layer::init();
}

void HelloWorld::buildLevelFrame(int level) {
  AudioEngine& audio = AudioEngine::instance();
  std::string music = FileUtils::instance().fullPathForFilename("background1.mp3");
  audio.preloadBackgroundMusic(music);
  audio.playBackgroundMusic(music, true);
  audio.setBackgroundMusicVolume(0.6f);

  makeSp("background" + i2str(level) + ".png", Vec2(960, 640), Vec2(480, 320), 0);

  m_pB2World = std::make_unique<b2World>(b2Vec2(0, -5));
  m_pB2World->SetContactFilter(this);
  m_pB2World->SetContactListener(this);

  // The playing field is the screen less a 32-point margin on every side.
  b2BodyDef wallsDef;
  b2Body* walls = m_pB2World->CreateBody(&wallsDef);
  const float ptm = getPTM_RATIO();
  const Vec2 corners[][2] = {{{32, 32}, {928, 32}},
                             {{32, 32}, {32, 608}},
                             {{32, 608}, {928, 608}},
                             {{928, 608}, {928, 32}}};
  for (const auto& edge : corners) {
    b2EdgeShape shape;
    shape.SetTwoSided(b2Vec2(edge[0].x / ptm, edge[0].y / ptm),
                      b2Vec2(edge[1].x / ptm, edge[1].y / ptm));
    walls->CreateFixture(&shape, 0);
  }

  makeTapArea("968_3.png", Size(53, 53), Vec2(30, 30), &HelloWorld::clickBack, kTopZ);
  makeTapArea("hint.png", Size(53, 53), Vec2(930, 30), &HelloWorld::clickHint, kTopZ);

  m_sharedOverrides = {};
  buildLevel(level);

  Vec2 handAt;
  int handZ = 0;
  if (m_pJoystick) {
    handAt = m_pJoystick->getPosition();
    handZ = m_pJoystick->getLocalZOrder();
  } else if (m_pSpy) {
    handAt = m_pSpy->getPosition();
    handZ = m_pSpy->getLocalZOrder();
  }
  m_pHand = runAnimation(handAt, "hand", 40, 58, 1, 2, 0.1f, -1, 0);
  m_pHand->setLocalZOrder(handZ + 1);
  m_pHand->runAction(Sequence::create(DelayTime::create(1), FadeOut::create(0)));

  for (Sprite* hint : m_vecHintSprites) hint->setOpacity(0);
  addHintGlows();
  addRestartButton();
}

void HelloWorld::destroy(int level) {
  unschedule(tickKey(level));
  unschedule(kSoundCueTick);
  releaseWorld();
  removeAllChildrenWithCleanup(true);
  // Nothing of this screen may run on against the freed world while the next
  // one slides in.
  unscheduleAllCallbacks();
  AnimationCache::instance().removeAll();
  TextureCache::instance().removeUnusedTextures();
}

void HelloWorld::newWindow(int level) {
  // The screen stays in view, as a still picture, while the next one slides
  // in over it.
  Director::instance().keepFrameAsStill();
  destroy(level);
  Director::instance().replaceScene(createScene(), kScreenChangeSeconds);
}
