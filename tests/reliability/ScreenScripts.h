#pragma once

#include "levels/LevelList.h"

#include <string>
#include <vector>

namespace reliability {

// Scripts that show each screen of the game, for runs that must reach every
// place an asset is used. Screen -1 is the story intro, which only appears at
// launch, so a script that includes it starts with it.
constexpr int kIntro = -1;
constexpr int kFirstScreen = kIntro;
constexpr int kLastScreen = levels::kEndingScreen;

class ScreenScripts {
 public:
  // Winning scripts are solutions/levelNN.txt, losing ones <losing>/levelNN-*.txt.
  ScreenScripts(const std::string& solutionsDir, const std::string& losingDir);

  // Everything that happens on the screen: a level's winning script, then its
  // losing ones, then its back button; the intro until its button appears
  // and is tapped; the ending to its last picture.
  std::string play(int screen) const;
  // A short look: the screen slides in and stays a moment.
  static std::string visit(int screen);
  // Scripts for several screens, run one after the other.
  std::string play(const std::vector<int>& screens) const;
  static std::string visit(const std::vector<int>& screens);

 private:
  std::string m_solutions;
  std::string m_losing;
};

}  // namespace reliability
