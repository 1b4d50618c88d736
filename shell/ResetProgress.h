#pragma once

#include "Options.h"

#include <iosfwd>
#include <string>

namespace shell {

// --reset-progress: forgets which levels are unlocked in the settings file
// at `settingsPath`, after asking on `in`/`out` unless `askFirst` is false.
// Everything else stored (the mute switch) stays. Returns the exit status:
// 0 whether or not the player agreed, 1 if the file cannot be written.
int resetProgress(const std::string& settingsPath, bool askFirst, std::istream& in,
                  std::ostream& out);

// The same for a command line: its --settings file (or the default one) and
// its --yes.
int resetProgress(const Options& options, std::istream& in, std::ostream& out);

}  // namespace shell
