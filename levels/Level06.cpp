#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence6() {}

void HelloWorld::startLevel6(float) {}

void HelloWorld::beginContact6(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton6(MoveButton*) {}
