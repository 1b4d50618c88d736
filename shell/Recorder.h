#pragma once

#include <engine/Geometry.h>
#include <engine/Touch.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace shell {

// Writes a session as a play script that replays it frame for frame. `frame`
// is the number of frames run before the one the event belongs to. A touch
// line runs a frame when replayed, so at most one touch may be recorded per
// frame (the touch queue guarantees it); other lines take no time.
class Recorder {
 public:
  // Starts the script with the seed and the stored state the session starts
  // from (stored progress, 0 for none; the mute switch), which a replay sets
  // before it launches the game. A classic session's recording opens with
  // `classic`, so it replays under the rules it was made in.
  Recorder(std::ostream& out, std::uint32_t seed, int progress, bool muted, bool classic = false);
  void touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 design);
  // A command that runs without a frame: "background", "level 3", "seed 9".
  void command(std::uint64_t frame, const std::string& line);
  // Pads the script to the session's length; call once at the end.
  void finish(std::uint64_t totalFrames);

 private:
  void skipTo(std::uint64_t frame);
  std::ostream& m_out;
  std::uint64_t m_cursor = 0;  // frames the script has run so far
};

// The value a coordinate has after a trip through a script (two decimals).
// Live touches are rounded the same way, so a replay sees identical numbers.
float scriptPrecision(float v);
std::string formatCoord(float v);

}  // namespace shell
