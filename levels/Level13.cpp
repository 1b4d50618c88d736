#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence13() {}

void HelloWorld::startLevel13(float) {}

void HelloWorld::beginContact13(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton13(MoveButton*) {}
