#pragma once

#include "Options.h"

namespace shell {

// Runs the game for one command line and returns the exit status:
// 0 done, 1 cannot start (no game library, no display), 2 bad input.
int runSession(const Options& options);

}  // namespace shell
