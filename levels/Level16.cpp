#include "scene/HelloWorld.h"

using namespace engine;

void HelloWorld::addSence16() {}

void HelloWorld::startLevel16(float) {}

void HelloWorld::beginContact16(b2Body*, b2Body*) {}

void HelloWorld::onMoveButton16(MoveButton*) {}

HelloWorld::Sprite* HelloWorld::heroWalkAnimation16(Vec2) { return nullptr; }
