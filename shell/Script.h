#pragma once

#include <engine/Geometry.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One line of a play script. Coordinates are design points, origin bottom-left.
struct Command {
  enum class Op {
    Level,       // level N: go to screen N (0..21)
    Seed,        // seed N: reseed the engine's random source
    Wait,        // wait S: S seconds of frames
    Frames,      // frames N
    Tap,         // tap X Y: down, one frame, up, one frame
    Down,        // down X Y: each touch line runs one frame
    Move,        // move X Y
    Up,          // up X Y
    Drag,        // drag X1 Y1 X2 Y2 S
    Until,       // until win|lose|outcome S
    Dump,        // dump: the scene tree on stdout
    Screenshot,  // screenshot FILE
    Background,  // background: the app leaves the foreground
    Foreground,  // foreground: the app comes back
    Key,         // key NAME: escape, r, m, p, space or f11
    Quit,        // quit: stop at once, successfully
    // The state a recording starts from, set before the game launches; only
    // at the start of a script (after `seed`, if any).
    Progress,  // progress N: the stored level value (0: none stored)
    Mute,      // mute on|off: the stored mute switch
    Classic,   // classic: first line only; the script plays the classic rules
  };
  enum class Outcome { Win, Lose, Any };

  Op op = Op::Frames;
  int line = 0;  // 1-based line in the script text
  std::int64_t number =
      0;               // level, seed, frames, progress, mute (1 on); frames for wait, drag, until
  engine::Vec2 from;   // tap, down, move, up; drag start
  engine::Vec2 to;     // drag end
  double seconds = 0;  // wait, drag, until as written
  Outcome outcome = Outcome::Any;
  std::string text;  // screenshot file, key name
  // tap, down, move, up and a drag's start may aim at a thing instead of a
  // point: `@hero` (the hero's tap area) or `@IMAGE` (the topmost visible node
  // showing it; `@IMAGE#N`, the Nth such node in build order). Found when the
  // input happens; empty when the command gives X Y.
  std::string target;
  int targetIndex = 0;     // N of @IMAGE#N; 0: the topmost
  engine::Vec2 aimOffset;  // added to the target's point (a replay's imprecision)
};

struct ParsedScript {
  std::vector<Command> commands;
  int errorLine = 0;  // 0 when the whole text parsed
  std::string error;
  bool ok() const { return errorLine == 0; }
};

// Frames for a duration at the fixed 60 Hz script clock.
std::int64_t framesForSeconds(double seconds);

// Parses a whole script; stops at the first bad line.
ParsedScript parseScript(std::string_view text);

// The name of a command as written in scripts ("tap", "until", ...).
const char* commandName(Command::Op op);

}  // namespace shell
