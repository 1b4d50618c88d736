#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence3() {}

void HelloWorld::startLevel3(float) {}

void HelloWorld::beginContact3(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton3(MoveButton*) {}
