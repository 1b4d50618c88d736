// Which builder, contact rules and drag rules belong to which level.
#include "scene/HelloWorld.h"

namespace {
// Sends a level number to that level's own build, contact and drag methods through a table of
// member pointers. Each public call looks the entry up first, and a number outside the table does
// nothing.
struct LevelEntry {
  void (HelloWorld::*build)();
  void (HelloWorld::*contact)(b2Body*, b2Body*);
  void (HelloWorld::*drag)(MoveButton*);
};

// Pastes the number into three names: 7 needs addSence7, beginContact7 and onMoveButton7 to exist.
#define ROOKWARDEN_LEVEL_ENTRY(n) \
  {&HelloWorld::addSence##n, &HelloWorld::beginContact##n, &HelloWorld::onMoveButton##n},

// Level n at index n; level select has no rules.
const LevelEntry kLevels[] = {{nullptr, nullptr, nullptr},
                              ROOKWARDEN_LEVELS(ROOKWARDEN_LEVEL_ENTRY)};
#undef ROOKWARDEN_LEVEL_ENTRY

const LevelEntry* entryFor(int level) {
  // Refusing 0 keeps the null pointers at index 0 from being called.
  if (level < 1 || level > levels::kLevelCount) return nullptr;
  return &kLevels[level];
}
}  // namespace

void HelloWorld::buildLevel(int level) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->build)();
}

void HelloWorld::runContactRules(int level, b2Body* a, b2Body* b) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->contact)(a, b);
}

void HelloWorld::onMoveButton(MoveButton* button) {
  // The remainder picks the rules, as in clickSpyLevel1; a remainder of 0 runs none.
  runDragRules(m_nLevel % levels::kScreenCount, button);
}

void HelloWorld::runDragRules(int level, MoveButton* button) {
  if (const LevelEntry* entry = entryFor(level)) (this->*entry->drag)(button);
}
