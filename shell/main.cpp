// rookwarden: the desktop shell. Loads the game library, opens a window (or
// runs headless) and drives the engine's frame loop; optionally plays,
// records and replays scripted sessions.
#include "Options.h"
#include "ResetProgress.h"
#include "Session.h"

#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  shell::ParsedOptions parsed = shell::parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "rookwarden: " << parsed.error << std::endl;
    return 2;
  }
  if (parsed.options.help) {
    std::cout << shell::helpText();
    return 0;
  }
  if (parsed.options.resetProgress)
    return shell::resetProgress(parsed.options, std::cin, std::cout);
  return shell::runSession(parsed.options);
}
