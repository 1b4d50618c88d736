#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence5() {}

void HelloWorld::startLevel5(float) {}

void HelloWorld::beginContact5(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton5(MoveButton*) {}
