#include "Jitter.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace shell {

namespace {

using Op = Command::Op;

// Box-Muller over the engine-independent Mersenne Twister, so a seed gives
// the same replay with every standard library.
class Normal {
 public:
  explicit Normal(std::uint32_t seed) : m_rng(seed) {}
  double next() {
    if (m_haveSpare) {
      m_haveSpare = false;
      return m_spare;
    }
    constexpr double kScale = 1.0 / 4294967296.0;
    const double u1 = (double(m_rng()) + 1.0) * kScale;  // (0, 1]
    const double u2 = double(m_rng()) * kScale;
    const double r = std::sqrt(-2.0 * std::log(u1));
    const double angle = 2.0 * 3.14159265358979323846 * u2;
    m_spare = r * std::sin(angle);
    m_haveSpare = true;
    return r * std::cos(angle);
  }

 private:
  std::mt19937 m_rng;
  double m_spare = 0;
  bool m_haveSpare = false;
};

bool isWait(Op op) { return op == Op::Wait || op == Op::Frames; }

// Frames an input takes when replayed.
std::int64_t inputFrames(const Command& c) {
  switch (c.op) {
    case Op::Tap:
      return 2;
    case Op::Drag:
      return c.number + 2;
    default:
      return 1;
  }
}

Command framesCommand(std::int64_t n, int line) {
  Command c;
  c.op = Op::Frames;
  c.number = n;
  c.seconds = double(n) / 60.0;
  c.line = line;
  return c;
}

struct Placed {
  Command command;
  std::int64_t at;  // frame within its stretch
};

// Moves each input of one stretch of waits and inputs by what `nudge` says
// (frames to shift it; it may also move the input's point) and writes the
// stretch out again, inputs in order and never overlapping.
template <typename Nudge>
void replaceStretch(const std::vector<Command>& stretch, Nudge& nudge, std::vector<Command>& out) {
  std::vector<Placed> inputs;
  std::int64_t clock = 0;
  for (const Command& c : stretch) {
    if (isWait(c.op)) {
      clock += c.number;
      continue;
    }
    inputs.push_back({c, clock});
    clock += inputFrames(c);
  }
  const std::int64_t length = clock;
  std::int64_t free = 0;  // first frame the next input may use
  for (Placed& p : inputs) {
    const std::int64_t shift = nudge(p.command);
    p.at = std::max(free, p.at + shift);
    free = p.at + inputFrames(p.command);
  }
  std::int64_t written = 0;
  for (const Placed& p : inputs) {
    if (p.at > written) out.push_back(framesCommand(p.at - written, p.command.line));
    out.push_back(p.command);
    written = p.at + inputFrames(p.command);
  }
  const int lastLine = stretch.empty() ? 0 : stretch.back().line;
  if (length > written) out.push_back(framesCommand(length - written, lastLine));
}

// Splits a script into stretches at every instant command (`level`, `until`,
// `key`, ...) and moves the inputs of each within it.
template <typename Nudge>
std::vector<Command> replaceInputs(const std::vector<Command>& commands, Nudge nudge) {
  std::vector<Command> out;
  std::vector<Command> stretch;
  auto flush = [&] {
    replaceStretch(stretch, nudge, out);
    stretch.clear();
  };
  for (const Command& c : commands) {
    if (isWait(c.op) || isInput(c.op)) {
      stretch.push_back(c);
      continue;
    }
    flush();
    out.push_back(c);
  }
  flush();
  return out;
}

}  // namespace

bool isInput(Op op) {
  return op == Op::Tap || op == Op::Down || op == Op::Move || op == Op::Up || op == Op::Drag;
}

std::vector<Command> jitterCommands(const std::vector<Command>& commands, std::uint32_t seed,
                                    const JitterSpread& spread) {
  Normal normal(seed);
  auto offset = [&] {
    return engine::Vec2(float(normal.next() * spread.points), float(normal.next() * spread.points));
  };
  return replaceInputs(commands, [&](Command& c) {
    const auto shift = std::int64_t(std::llround(normal.next() * spread.frames));
    const engine::Vec2 aim = offset();
    if (!c.target.empty())
      c.aimOffset = aim;
    else
      c.from = c.from + aim;
    if (c.op == Op::Drag) c.to = c.to + offset();
    return shift;
  });
}

int inputCount(const std::vector<Command>& commands) {
  return int(std::count_if(commands.begin(), commands.end(),
                           [](const Command& c) { return isInput(c.op); }));
}

std::vector<Command> shiftInput(const std::vector<Command>& commands, int input,
                                std::int64_t frames) {
  int seen = 0;
  return replaceInputs(commands, [&](Command&) { return ++seen == input ? frames : 0; });
}

}  // namespace shell
