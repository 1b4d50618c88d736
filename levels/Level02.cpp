#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence2() {}

void HelloWorld::startLevel2(float) {}

void HelloWorld::beginContact2(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton2(MoveButton*) {}
