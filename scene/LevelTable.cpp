// Which builder, contact rules and drag rules belong to which level.
#include "scene/HelloWorld.h"

namespace {
struct LevelEntry {
  void (HelloWorld::*build)();
  void (HelloWorld::*contact)(b2Body*, b2Body*);
  void (HelloWorld::*drag)(MoveButton*);
};

#define ROOKWARDEN_LEVEL_ENTRY(n) \
  { &HelloWorld::addSence##n, &HelloWorld::beginContact##n, &HelloWorld::onMoveButton##n }

const LevelEntry kLevels[21] = {
    {nullptr, nullptr, nullptr}, ROOKWARDEN_LEVEL_ENTRY(1),  ROOKWARDEN_LEVEL_ENTRY(2),
    ROOKWARDEN_LEVEL_ENTRY(3),   ROOKWARDEN_LEVEL_ENTRY(4),  ROOKWARDEN_LEVEL_ENTRY(5),
    ROOKWARDEN_LEVEL_ENTRY(6),   ROOKWARDEN_LEVEL_ENTRY(7),  ROOKWARDEN_LEVEL_ENTRY(8),
    ROOKWARDEN_LEVEL_ENTRY(9),   ROOKWARDEN_LEVEL_ENTRY(10), ROOKWARDEN_LEVEL_ENTRY(11),
    ROOKWARDEN_LEVEL_ENTRY(12),  ROOKWARDEN_LEVEL_ENTRY(13), ROOKWARDEN_LEVEL_ENTRY(14),
    ROOKWARDEN_LEVEL_ENTRY(15),  ROOKWARDEN_LEVEL_ENTRY(16), ROOKWARDEN_LEVEL_ENTRY(17),
    ROOKWARDEN_LEVEL_ENTRY(18),  ROOKWARDEN_LEVEL_ENTRY(19), ROOKWARDEN_LEVEL_ENTRY(20),
};
#undef ROOKWARDEN_LEVEL_ENTRY

const LevelEntry* entryFor(int level) {
  if (level < 1 || level > 20) return nullptr;
  return &kLevels[level];
}
}  // namespace

void HelloWorld::buildLevel(int level) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->build)();
}

void HelloWorld::runContactRules(int level, b2Body* a, b2Body* b) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->contact)(a, b);
}

void HelloWorld::onMoveButton(MoveButton* button) { runDragRules(m_nLevel % 22, button); }

void HelloWorld::runDragRules(int level, MoveButton* button) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->drag)(button);
}
