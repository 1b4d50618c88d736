#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence9() {}

void HelloWorld::startLevel9(float) {}

void HelloWorld::beginContact9(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton9(MoveButton*) {}
