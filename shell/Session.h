#pragma once

#include "Options.h"

#include <cstdint>
#include <string>

namespace shell {

// How a session's level ended: its first "outcome win|lose N" event and the
// frame it came on (empty and -1 when none came).
struct SessionOutcome {
  std::string event;
  std::int64_t frame = -1;
};

// Runs the game for one command line and returns the exit status:
// 0 done, 1 cannot start (no game library, no display), 2 bad input.
int runSession(const Options& options, SessionOutcome* outcome = nullptr);

}  // namespace shell
