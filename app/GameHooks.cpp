/*
 * Implements the C functions through which the shell starts, steers and ends the game. Calls that
 * need the live screen look it up through currentScreenLayer() each time and keep no pointer
 * between calls; a missing layer is an ordinary case with its own result. The only state held here
 * is the demo player's pair of callbacks, which two small adapters turn into the form the scene
 * code takes.
 */
#include "app/GameHooks.h"

#include <engine/Engine.h>

#include <algorithm>
#include <type_traits>

#include "app/CurrentScreen.h"
#include "app/GameApp.h"
#include "scene/DemoPlayer.h"
#include "scene/HelloWorld.h"
#include "scene/PlayMode.h"

using namespace engine;

// Each export has exactly the type the shell calls it through.
static_assert(std::is_same_v<decltype(&rookwarden_entry), rookwarden_entry_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_screen_count), rookwarden_screen_count_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_goto_screen), rookwarden_goto_screen_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_expect_screen), rookwarden_expect_screen_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_exit), rookwarden_exit_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_key), rookwarden_key_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_check_screen), rookwarden_check_screen_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_screen_counts), rookwarden_screen_counts_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_set_classic), rookwarden_set_classic_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_hero_point), rookwarden_hero_point_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_set_demo_player), rookwarden_set_demo_player_fn>);
static_assert(std::is_same_v<decltype(&rookwarden_demo_interrupt), rookwarden_demo_interrupt_fn>);

extern "C" void rookwarden_entry(void*) {
  Log::debug("main", "rookwarden library loaded");
  // Every launch starts a fresh game, also a second one in the same process.
  HelloWorld::resetRunState();
  GameApp::s_pInstance = std::make_unique<GameApp>();
}

extern "C" int rookwarden_screen_count() { return levels::kScreenCount; }

extern "C" void rookwarden_goto_screen(int n) {
  // Numbers outside 0 to kEndingScreen are ignored and leave the current level as it was.
  if (n < 0 || n > levels::kEndingScreen) return;
  Director& director = Director::instance();
  HelloWorld* layer = currentScreenLayer();
  // Saved before m_nLevel is overwritten, because newWindow() is given the screen being left, not
  // the one to come.
  int old = HelloWorld::m_nLevel;
  HelloWorld::m_nLevel = n;
  HelloWorld::m_nType = 1;
  if (layer) {
    layer->newWindow(old % levels::kScreenCount);
  } else {
    director.replaceScene(HelloWorld::createScene(), 0.5f);
  }
}

extern "C" void rookwarden_expect_screen(int n) { HelloWorld::expectScreen(n); }

extern "C" void rookwarden_set_classic(int classic) { setClassicMode(classic != 0); }

// Writes the tap area's world position to xy and returns 1; on 0, xy is left untouched.
extern "C" int rookwarden_hero_point(float* xy) {
  HelloWorld* layer = currentScreenLayer();
  if (!layer || !layer->m_pHeroTapArea) return 0;
  PaintButton* area = layer->m_pHeroTapArea;
  const auto& children = layer->getChildren();
  // The stored pointer is first looked up by address among the layer's children, so the calls
  // below are made only on a button that is still there.
  if (std::find(children.begin(), children.end(), area) == children.end()) return 0;
  if (!area->isEnabled() || !area->isVisibleInTree()) return 0;
  // The area is a direct child, so its position is in the layer's own coordinates and the layer
  // converts it.
  const Vec2 at = layer->convertToWorldSpace(area->getPosition());
  xy[0] = at.x;
  xy[1] = at.y;
  return 1;
}

extern "C" void rookwarden_exit() { GameApp::s_pInstance.reset(); }

namespace {
// The registered player, kept here because demo::Player takes bools.
int (*s_playDemo)(int) = nullptr;
void (*s_stopDemo)() = nullptr;
// With no callback registered this is false, the same as a player that returns 0.
bool playDemo(int level) { return s_playDemo && s_playDemo(level) != 0; }
void stopDemo() {
  if (s_stopDemo) s_stopDemo();
}
}  // namespace

extern "C" void rookwarden_set_demo_player(rookwarden_demo_play_fn play,
                                           rookwarden_demo_stop_fn stop) {
  s_playDemo = play;
  s_stopDemo = stop;
  // Both callbacks or nothing: if either is null, an empty Player is handed over instead.
  demo::setPlayer(play && stop ? demo::Player{&playDemo, &stopDemo} : demo::Player{});
}

extern "C" int rookwarden_demo_interrupt() {
  HelloWorld* layer = currentScreenLayer();
  return layer && layer->endDemo() ? 1 : 0;
}
