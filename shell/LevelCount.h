#pragma once

#include <ostream>

namespace shell {

// --level-count: loads the game library and prints how many levels it has,
// one number and a newline, for the scripts that go through every level.
// Returns 0, or 1 (with a message on standard error) when the library cannot
// be loaded or does not say.
int printLevelCount(std::ostream& out);

}  // namespace shell
