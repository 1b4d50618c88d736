#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence10() {}

void HelloWorld::startLevel10(float) {}

void HelloWorld::beginContact10(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton10(MoveButton*) {}
