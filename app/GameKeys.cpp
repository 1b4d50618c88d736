// The desktop keys that act on the game itself. Each does exactly what a tap
// on the matching on-screen control does, so the touch screens stay the
// whole game and the keys are only a shortcut.
#include <engine/Engine.h>

#include <string_view>

#include "app/CurrentScreen.h"
#include "app/GameHooks.h"
#include "app/Mute.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {

using Screen = HelloWorld::Screen;

// Every screen but level select has a back button (the intro's continue
// button is one too): Escape presses it.
bool pressBack(HelloWorld& layer) {
  if (layer.builtScreen() == Screen::LevelSelect || layer.builtScreen() == Screen::None)
    return false;
  layer.clickBack(nullptr, ControlEvent::TouchDown);
  return true;
}

// A fresh layer for the same level, as if the player had gone back and
// picked it again; progress is only ever stored by a win, so none is here.
bool restartLevel(HelloWorld& layer) {
  if (layer.builtScreen() != Screen::Level) return false;
  layer.clickRestart(nullptr, ControlEvent::TouchDown);
  return true;
}

}  // namespace

extern "C" int rookwarden_key(const char* name) {
  if (!name) return 0;
  // A screen half slid in has two layers alive; acting on either would race
  // the change already under way.
  if (Director::instance().isInTransition()) return 0;
  const std::string_view key = name;
  if (key == "m") {
    mute::toggle();
    return 1;
  }
  HelloWorld* layer = currentScreenLayer();
  if (!layer) return 0;
  if (key == "escape") return pressBack(*layer) ? 1 : 0;
  if (key == "r") return restartLevel(*layer) ? 1 : 0;
  return 0;
}
