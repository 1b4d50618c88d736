#pragma once

#include "Options.h"

#include <cstdint>
#include <functional>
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

#ifdef __EMSCRIPTEN__
// In the browser: starts the session and returns at once while the page
// drives its frames; `ended` hears the exit status once the session is over.
// A session that cannot start returns its status instead (and `ended` is not
// called). A new session may start only after the last one's final frame,
// and replaces it.
int startSessionInPage(const Options& options, SessionOutcome* outcome,
                       std::function<void(int status)> ended);
#endif

}  // namespace shell
