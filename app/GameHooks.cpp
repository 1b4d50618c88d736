#include "app/GameHooks.h"

#include <engine/Engine.h>

#include "app/CurrentScreen.h"
#include "app/GameApp.h"
#include "scene/HelloWorld.h"

using namespace engine;

extern "C" void rookwarden_entry(void*) {
  Log::debug("main", "rookwarden library loaded");
  GameApp::s_pInstance = std::make_unique<GameApp>();
}

extern "C" void rookwarden_goto_screen(int n) {
  if (n < 0 || n > 21) return;
  Director& director = Director::instance();
  HelloWorld* layer = currentScreenLayer();
  int old = HelloWorld::m_nLevel;
  HelloWorld::m_nLevel = n;
  HelloWorld::m_nType = 1;
  if (layer) {
    layer->newWindow(old % 22);
  } else {
    director.replaceScene(HelloWorld::createScene(), 0.5f);
  }
}

extern "C" void rookwarden_exit() { GameApp::s_pInstance.reset(); }
