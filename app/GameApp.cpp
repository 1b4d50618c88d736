/*
 * Launches the game and follows it into the background and back. Launching sets up the view and
 * its design size, then the physics scale, search path and stored mute, and only then runs the
 * first scene and preloads the effects. The two background handlers are a pair: one stops the
 * animation and quiets the sound, the other restarts the animation and resumes the sound.
 */
#include "app/GameApp.h"

#include <engine/Engine.h>

#include "app/Mute.h"
#include "scene/HelloWorld.h"

using namespace engine;

// Null until rookwarden_entry() fills it, and again after rookwarden_exit().
std::unique_ptr<GameApp> GameApp::s_pInstance;

namespace {
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;

// Every effect the game plays, loaded before it is first needed.
constexpr const char* kPreloadedEffects[] = {
    "medaodi.mp3",    "baoza.mp3",       "beat.mp3",       "bossxiao1.mp3", "bossxiao2.mp3",
    "clickbrick.mp3", "cudian.mp3",      "direntuodi.mp3", "girlcry.mp3",   "girllost.mp3",
    "iloveyou.mp3",   "jumpdoor.mp3",    "level_fail.mp3", "level_win.mp3", "ohno.mp3",
    "opendoor.mp3",   "pengwu.mp3",      "shot.mp3",       "tankshot.mp3",  "wantto.mp3",
    "heli.mp3",       "heli_feixin.mp3",
};
}  // namespace

GameApp::~GameApp() { AudioEngine::end(); }

void GameApp::initGLContextAttrs() {
  // Set on the GLView class, not on an object, so no view has to exist yet.
  GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
  Director& director = Director::instance();
  // A view that is already set is kept; one is created only when there is none.
  if (!director.getOpenGLView()) director.setOpenGLView(GLView::create("rookwarden"));
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);

  GLView* view = director.getOpenGLView();
  // The test below is strict: 2000x900 (2000 > 1800) is stretched, while 1280x640, exactly twice
  // as wide as high, still gets ShowAll.
  Size frame = view->getFrameSize();
  // Very wide screens are stretched; everything else shows the whole design
  // area with borders.
  ResolutionPolicy policy =
      frame.width > 2 * frame.height ? ResolutionPolicy::ExactFit : ResolutionPolicy::ShowAll;
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
  // From the launch frame, never from a later resize or fullscreen.
  HelloWorld::fixPhysicsScale();

  FileUtils::instance().addSearchPath("res");
  // Before the first screen starts its music.
  mute::restoreStored();
  director.runWithScene(HelloWorld::createScene());

  AudioEngine& audio = AudioEngine::instance();
  for (const char* effect : kPreloadedEffects) {
    audio.preloadEffect(FileUtils::instance().fullPathForFilename(effect));
  }
  return true;
}

void GameApp::applicationDidEnterBackground() {
  Director::instance().stopAnimation();
  AudioEngine& audio = AudioEngine::instance();
  // Music is only paused, so the return can pick it up again; effects are stopped as well.
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  audio.stopAllEffects();
}

void GameApp::applicationWillEnterForeground() {
  Director::instance().startAnimation();
  AudioEngine& audio = AudioEngine::instance();
  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
}
