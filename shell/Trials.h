#pragma once

#include "Options.h"

#include <ostream>

namespace shell {

// --trials N: plays the script (or solutions) N times in this one process,
// trial t replayed with --jitter SEED+t (SEED 1 unless given), each from a
// fresh game: the game library's state, the settings file as it was at
// launch, the random source, the audio and the scene are all made anew, so a
// trial ends exactly as a process of its own would. Prints one line a trial:
//   trial JITTER STATUS outcome win|lose LEVEL FRAME
//   trial JITTER STATUS none
// STATUS is the session's exit status (2 when the script failed, such as an
// `until win` that saw the level lost). Returns 0 when every trial could run,
// else the first failing start-up status.
int runTrials(const Options& options, std::ostream& out);

}  // namespace shell
