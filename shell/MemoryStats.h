#pragma once

#include <rookwarden/GameInterface.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace shell {

// --memory-stats FILE: what the process holds, once a second into the run and
// then every game minute, so a long run can show that nothing piles up. The
// file is plain text, one sample a line after '#' comments:
//   <game s> <rss kB> <heap kB> <nodes> <actions> <timers> <textures>
//   <animations> <pending releases> <bodies> <sound cues> <hints> <blocks>
// Nodes and actions are those of the scenes on screen; the last four are the
// game's own (rookwarden_screen_counts), 0 when it does not export them.
class MemoryStats {
 public:
  using GameCounts = rookwarden_screen_counts_fn;

  ~MemoryStats();
  // False (and the reason) if the file cannot be written.
  bool open(const std::string& path, std::string& why);
  void setGameCounts(GameCounts counts) { m_gameCounts = counts; }
  // After every frame, with the director's frame count and game time.
  void afterFrame(std::uint64_t frames, double gameSeconds);
  // Closes the file; false (and the file and the reason) if any line of it
  // could not be written.
  bool close(std::string& why);

 private:
  std::FILE* m_file = nullptr;
  GameCounts m_gameCounts = nullptr;
  std::string m_path;
  int m_error = 0;  // errno of the first failed write
};

}  // namespace shell
