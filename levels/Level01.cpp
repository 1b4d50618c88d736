#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence1() {}

void HelloWorld::startLevel1(float) {}

void HelloWorld::beginContact1(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton1(MoveButton*) {}
