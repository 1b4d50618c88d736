#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence8() {}

void HelloWorld::startLevel8(float) {}

void HelloWorld::beginContact8(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton8(MoveButton*) {}
