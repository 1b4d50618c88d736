#pragma once

#include "Options.h"
#include "Session.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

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
// else the first failing start-up status. In the browser the trials play one
// after another on the page's canvas: this returns once the first has
// started, and the page hears the exit status when the last is over.
int runTrials(const Options& options, std::ostream& out);

// --batch FILE: each line of FILE holds one run's options, as on the command
// line (split at spaces; empty lines and lines starting with # are skipped),
// and every run is played in this one process, each from a fresh game as a
// trial is. Before a run its line number goes to standard error
// ("rookwarden: batch line N"), so what the run said there can be told from
// the others'; after it, one line on standard output:
//   batch N STATUS
// A line with bad options, or options that cannot be played in a batch
// (another --batch, --trials, --record, a script from stdin, a window),
// stops the batch with status 2 before it plays anything.
int runBatch(const Options& options, std::ostream& out);

// The bookkeeping of a run of trials: which comes next, with what jitter,
// and what line reports it.
class TrialRun {
 public:
  explicit TrialRun(const Options& options);
  bool done() const { return m_played >= m_options.trials; }
  // The next trial's options; from the second on, the settings file is put
  // back as it was before the first.
  Options next();
  // The line that reports the trial just played.
  std::string report(int status, const SessionOutcome& outcome) const;

 private:
  Options m_options;
  std::uint32_t m_firstSeed;
  std::optional<std::string> m_storedSettings;  // nullopt: there was no file
  int m_played = 0;
};

}  // namespace shell
