#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence12() {}

void HelloWorld::startLevel12(float) {}

void HelloWorld::beginContact12(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton12(MoveButton*) {}
