#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence15() {}

void HelloWorld::startLevel15(float) {}

void HelloWorld::beginContact15(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton15(MoveButton*) {}
