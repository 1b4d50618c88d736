#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence17() {}

void HelloWorld::startLevel17(float) {}

void HelloWorld::beginContact17(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton17(MoveButton*) {}
