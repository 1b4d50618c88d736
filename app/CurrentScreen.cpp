/*
 * Finds the game layer among the newest scene's direct children by dynamic type; the first match
 * is returned.
 */
#include "app/CurrentScreen.h"

#include <engine/Engine.h>

#include "scene/HelloWorld.h"

using namespace engine;

HelloWorld* currentScreenLayer() {
  Scene* scene = Director::instance().getNewestScene();
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren())
    if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
  return nullptr;
}
