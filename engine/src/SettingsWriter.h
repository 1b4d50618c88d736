#pragma once

#include "SettingsFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes settings files on a thread of its own, so a frame never waits for
// the disk. Jobs are written one after another in the order given; what
// became of each is collected for the frame thread, which alone may tell the
// game. Built without threads, every job is written at once by submit().
class SettingsWriter {
 public:
  struct Job {
    std::string file;
    std::string header;
    settingsfile::Changes changes;
    // The writes this job makes durable, reported once it is done.
    std::vector<std::pair<std::string, int>> writes;
  };
  struct Done {
    std::vector<std::pair<std::string, int>> writes;
    bool ok = false;
    std::string note;   // something the player should know, even on success
    std::string error;  // why nothing was written
  };

  SettingsWriter();
  ~SettingsWriter();  // writes what is queued, then stops
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  static bool threadsAvailable();
  void submit(Job job);
  // How many jobs were submitted, and how many are done with, since the
  // writer was made.
  std::size_t submitted() const;
  std::size_t finished() const;
  // Blocks until the first `jobs` jobs submitted are on disk (or have failed).
  void waitFor(std::size_t jobs);
  // What became of the jobs done with and not taken yet, among the first
  // `jobs` submitted, in order.
  std::vector<Done> takeFinished(std::size_t jobs);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
