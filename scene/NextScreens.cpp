// The screens a player can reach next from this one, so the pictures they
// show from their first frame (the background, a dark room's dark) are
// decoded before he gets there (see engine/TexturePrefetch.h). While a level
// plays, only the few pictures its own events show on the frame they happen
// are warmed (the rest of an animation is decoded ahead once it starts);
// nothing is while a story screen plays: their own animations keep the
// picture decoders busy. Only a script, which goes from screen to screen by
// itself (a level straight after the last one's win), names its next screen
// ahead; those pictures are uploaded as soon as they are decoded, so they do
// not hold the decoders' room for the rest of the level.
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// How many of the open levels level select warms, the newest first: the one
// a player goes on with, and the one he may replay.
constexpr int kLevelsWarmedFromSelect = 2;

// What a screen covers itself with on its first frame: its background, and
// over a dark room the dark, both the whole screen's size. Decoding either
// on that frame is most of what a screen change waits for.
void addShownFirst(int screen, std::vector<std::string>& names) {
  names.push_back("background" + i2str(screen) + ".png");
  if (const DarkRoom* room = HelloWorld::darkRoomOf(screen)) names.emplace_back(room->darkness);
}
}  // namespace

std::vector<std::string> HelloWorld::shownByEventsOf(int level) {
  // Every level's win opens its door.
  std::vector<std::string> names{kOpenDoorPicture};
  if (level == 2)
    for (const char* name : shownBySpray2()) names.emplace_back(name);
  return names;
}

void HelloWorld::warmNextScreens(Screen built) {
  std::vector<std::string> next;
  if (built == Screen::Level) next = shownByEventsOf(m_nLevel % levels::kScreenCount);
  if (built == Screen::LevelSelect) {
    int levels = 0;
    for (int l = levels::kLevelCount; l >= 1 && levels < kLevelsWarmedFromSelect; --l)
      if (m_arrBlock[l] != 0) {
        addShownFirst(l, next);
        ++levels;
      }
  }
  TexturePrefetch::instance().want(std::move(next));
}

void HelloWorld::expectScreen(int screen) {
  std::vector<std::string> next;
  if (screen >= 0 && screen < levels::kScreenCount) addShownFirst(screen, next);
  TexturePrefetch::instance().expect(std::move(next));
}

void HelloWorld::warmAfterOutcome(int level, bool won) {
  // The dialog's button goes to level select (to the ending after the last
  // level); from there a winner goes on to the level just opened, a loser
  // back to this one (as does the restart button).
  std::vector<std::string> next;
  if (won && level == levels::kLevelCount) {
    addShownFirst(levels::kEndingScreen, next);
  } else {
    addShownFirst(0, next);
    addShownFirst(won ? level + 1 : level, next);
  }
  TexturePrefetch::instance().want(std::move(next));
}
