#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// --frame-stats FILE: how long each pass of the frame loop took (script step,
// touch delivery, update and render; the window's pacing sleep left out), so
// hitches can be found after a run. Times are kept in memory and written when
// the session ends, so the file costs the frames nothing.
//
// The file is plain text, one frame a line after '#' comments:
//   <frame> <wall ns> <thread cpu ns> <end ns>
// <frame> is the director's frame number (the one --log-events prints for the
// frame's events); <end ns> is CLOCK_MONOTONIC when the frame was done, which
// lets a parent process measure from its own launch of the game.
class FrameStats {
 public:
  ~FrameStats();
  // False (and the reason) if the file cannot be written.
  bool open(const std::string& path, std::string& why);
  bool active() const { return !m_path.empty(); }
  void beginFrame();
  void endFrame(std::uint64_t frame);
  // Writes the file; called by the destructor if not before. False (and
  // the file and the reason) when it could not be written whole.
  bool write(std::string& why);

 private:
  struct Sample {
    std::uint64_t frame;
    std::int64_t wallNs;
    std::int64_t cpuNs;
    std::int64_t endNs;
  };
  std::string m_path;
  std::vector<Sample> m_samples;
  std::int64_t m_wallStart = 0;
  std::int64_t m_cpuStart = 0;
  bool m_written = false;
};

}  // namespace shell
