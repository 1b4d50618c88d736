#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence11() {}

void HelloWorld::startLevel11(float) {}

void HelloWorld::beginContact11(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton11(MoveButton*) {}
