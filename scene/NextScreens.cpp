// The screens a player can reach next from this one, so their backgrounds
// are decoded before he gets there (see engine/TexturePrefetch.h). Nothing of
// its own is warmed while a level or a story screen plays: their own
// animations keep the picture decoders busy. Only a script, which goes from
// screen to screen by itself (a level straight after the last one's win),
// names its next screen ahead; that background is uploaded as soon as it is
// decoded, so it does not hold the decoders' room for the rest of the level.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// How many of the open levels level select warms, the newest first: the one
// a player goes on with, and the one he may replay.
constexpr int kLevelsWarmedFromSelect = 2;

std::string backgroundOf(int screen) { return "background" + i2str(screen) + ".png"; }
}  // namespace

void HelloWorld::warmNextScreens(Screen built) {
  std::vector<std::string> next;
  if (built == Screen::LevelSelect) {
    for (int l = levels::kLevelCount; l >= 1 && int(next.size()) < kLevelsWarmedFromSelect; --l)
      if (m_arrBlock[l] != 0) next.push_back(backgroundOf(l));
  }
  TexturePrefetch::instance().want(std::move(next));
}

void HelloWorld::expectScreen(int screen) {
  const bool known = screen >= 0 && screen < levels::kScreenCount;
  TexturePrefetch::instance().expect(known ? backgroundOf(screen) : "");
}

void HelloWorld::warmAfterOutcome(int level, bool won) {
  // The dialog's button goes to level select (to the ending after the last
  // level); from there a winner goes on to the level just opened, a loser
  // back to this one (as does the restart button).
  std::vector<std::string> next;
  if (won && level == levels::kLevelCount) {
    next.push_back(backgroundOf(levels::kEndingScreen));
  } else {
    next.push_back(backgroundOf(0));
    next.push_back(backgroundOf(won ? level + 1 : level));
  }
  TexturePrefetch::instance().want(std::move(next));
}
