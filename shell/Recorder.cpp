/*
 * Writes play-script text while a session runs: a header with the starting state, then one line
 * for each event, with `frames N` lines filling the gaps. m_cursor counts the frames the lines so
 * far take on replay, and each event first brings it up to its own frame. Events must arrive in
 * frame order, since the cursor does not move back.
 */
#include "Recorder.h"

#include <cstdio>
#include <cstdlib>

namespace shell {

std::string formatCoord(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  std::string s = buf;
  // A value such as -0.001 rounds to "-0.00"; without the sign, both zeros are written alike.
  if (s == "-0.00") s = "0.00";
  return s;
}

float scriptPrecision(float v) { return std::strtof(formatCoord(v).c_str(), nullptr); }

Recorder::Recorder(std::ostream& out, std::uint32_t seed, int progress, bool muted, bool classic)
    : m_out(out) {
  if (classic) m_out << "classic\n";
  m_out << "seed " << seed << "\nprogress " << progress << "\nmute " << (muted ? "on" : "off")
        << "\n"
        << std::flush;
}

void Recorder::skipTo(std::uint64_t frame) {
  if (frame > m_cursor) m_out << "frames " << (frame - m_cursor) << "\n";
  if (frame > m_cursor) m_cursor = frame;
}

void Recorder::touch(std::uint64_t frame, engine::TouchPhase phase, engine::Vec2 design) {
  skipTo(frame);
  const char* word = phase == engine::TouchPhase::Began   ? "down"
                     : phase == engine::TouchPhase::Moved ? "move"
                                                          : "up";
  m_out << word << " " << formatCoord(design.x) << " " << formatCoord(design.y) << "\n"
        << std::flush;
  // With the cursor at 5, a touch at frame 8 writes "frames 3" and its own line, which runs frame
  // 8, so the cursor ends at 9.
  m_cursor = frame + 1;
}

void Recorder::command(std::uint64_t frame, const std::string& line) {
  skipTo(frame);
  m_out << line << "\n" << std::flush;
}

void Recorder::finish(std::uint64_t totalFrames) {
  skipTo(totalFrames);
  m_out << std::flush;
}

}  // namespace shell
