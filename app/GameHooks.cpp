#include "app/GameHooks.h"

#include <engine/Engine.h>

#include <type_traits>

#include "app/CurrentScreen.h"
#include "app/GameApp.h"
#include "scene/HelloWorld.h"
#include "scene/PlayMode.h"

using namespace engine;

// Each export has exactly the type the shell calls it through.
static_assert(std::is_same_v<decltype(&rookwarden_entry), rookwarden_entry_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_screen_count), rookwarden_screen_count_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_goto_screen), rookwarden_goto_screen_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_exit), rookwarden_exit_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_key), rookwarden_key_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_check_screen), rookwarden_check_screen_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_screen_counts), rookwarden_screen_counts_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_set_classic), rookwarden_set_classic_fn>);

extern "C" void rookwarden_entry(void*) {
  Log::debug("main", "rookwarden library loaded");
  GameApp::s_pInstance = std::make_unique<GameApp>();
}

extern "C" int rookwarden_screen_count() { return levels::kScreenCount; }

extern "C" void rookwarden_goto_screen(int n) {
  if (n < 0 || n > levels::kEndingScreen) return;
  Director& director = Director::instance();
  HelloWorld* layer = currentScreenLayer();
  int old = HelloWorld::m_nLevel;
  HelloWorld::m_nLevel = n;
  HelloWorld::m_nType = 1;
  if (layer) {
    layer->newWindow(old % levels::kScreenCount);
  } else {
    director.replaceScene(HelloWorld::createScene(), 0.5f);
  }
}

extern "C" void rookwarden_set_classic(int classic) { setClassicMode(classic != 0); }

extern "C" void rookwarden_exit() { GameApp::s_pInstance.reset(); }
