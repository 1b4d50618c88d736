#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence7() {}

void HelloWorld::startLevel7(float) {}

void HelloWorld::beginContact7(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton7(MoveButton*) {}
