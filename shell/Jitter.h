#pragma once

#include "Script.h"

#include <cstdint>
#include <vector>

namespace shell {

// A person's imprecision, as replayed by --jitter: every input's moment moves
// by a normal amount of frames and its point by a normal amount of points,
// each input on its own.
struct JitterSpread {
  double frames = 4;  // standard deviation of an input's moment
  double points = 5;  // standard deviation of each coordinate of its point
};

// The same script as a person would play it. Inputs keep their order and
// never overlap; each stays inside its stretch of waits (a `level`, `until`,
// `key` or other instant command is never crossed), so a stretch only grows
// when its last input moves past its end. Targets aimed with @ get the point
// shift as an offset from wherever the target is when the input happens. The
// same seed always gives the same script.
std::vector<Command> jitterCommands(const std::vector<Command>& commands, std::uint32_t seed,
                                    const JitterSpread& spread = {});

// The same script with only its INPUT-th input (1-based, in script order)
// moved by FRAMES frames, its point kept: the same rules as the jitter, so an
// input moved early stops at the one before it or at the start of its
// stretch, and one moved late pushes the inputs after it along. An INPUT
// beyond the script's inputs changes nothing.
std::vector<Command> shiftInput(const std::vector<Command>& commands, int input,
                                std::int64_t frames);

// How many touches of the screen (tap, down, move, up, drag) a script has.
int inputCount(const std::vector<Command>& commands);

// Whether a command is a touch of the screen (tap, down, move, up, drag).
bool isInput(Command::Op op);

}  // namespace shell
