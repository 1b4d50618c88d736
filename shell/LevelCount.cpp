#include "LevelCount.h"

#include "GameLibrary.h"
#include "Paths.h"

#include <iostream>
#include <string>

namespace shell {

int printLevelCount(std::ostream& out) {
  GameLibrary library;
  std::string why;
  if (!library.open(gameLibraryCandidates(executableDir()), why)) {
    std::cerr << "rookwarden: cannot load the game library:" << why << std::endl;
    return 1;
  }
  // Level select and the ending are screens too; a library that does not
  // say how many screens it has knows level select alone.
  const int levels = library.screenCount() - 2;
  if (levels < 1) {
    std::cerr << "rookwarden: " << library.path() << " does not say how many levels it has"
              << std::endl;
    return 1;
  }
  out << levels << "\n" << std::flush;
  if (out) return 0;
  std::cerr << "rookwarden: cannot write to standard output" << std::endl;
  return 1;
}

}  // namespace shell
