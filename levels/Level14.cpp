#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence14() {}

void HelloWorld::startLevel14(float) {}

void HelloWorld::beginContact14(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton14(MoveButton*) {}
