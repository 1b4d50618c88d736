#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence4() {}

void HelloWorld::startLevel4(float) {}

void HelloWorld::beginContact4(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton4(MoveButton*) {}
