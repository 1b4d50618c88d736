// The screens a player can reach next from this one, so their backgrounds
// are decoded before he gets there (see engine/TexturePrefetch.h).
#include "scene/HelloWorld.h"

using namespace engine;

namespace {
// How many of the open levels level select warms, the newest first: the one
// a player goes on with, and the one he may replay.
constexpr int kLevelsWarmedFromSelect = 2;

std::string backgroundOf(int screen) { return "background" + i2str(screen) + ".png"; }
}  // namespace

void HelloWorld::warmNextScreens(Screen built, int level) {
  std::vector<std::string> next;
  switch (built) {
    case Screen::Intro:
    case Screen::Ending:
      next.push_back(backgroundOf(0));
      break;
    case Screen::LevelSelect:
      for (int l = levels::kLevelCount; l >= 1 && int(next.size()) < kLevelsWarmedFromSelect; --l)
        if (m_arrBlock[l] != 0) next.push_back(backgroundOf(l));
      break;
    case Screen::Level:
      // A win offers the next screen (the ending after the last level), and
      // back goes to level select.
      next.push_back(backgroundOf(level + 1));
      next.push_back(backgroundOf(0));
      break;
    case Screen::None:
      break;
  }
  TexturePrefetch::instance().want(std::move(next));
}
