/*
 * Plays parsed scripts against a ScriptHost, one frame per step() call. Before launch, the static
 * checks refuse scripts that cannot run and startingState collects the stored values to set. After
 * that each step() carries out commands until one needs a frame, the script ends or a command
 * fails; the part, the index and the progress count hold the place between calls. Game events
 * arrive through noteEvent, where they satisfy `until` and decide whether a touch with a lost
 * target is skipped or fails.
 */
#include "ScriptRunner.h"

#include "KeyActions.h"

#include <sstream>

namespace shell {

namespace {

using Op = Command::Op;
using engine::TouchPhase;

// Whether the current command needs another frame or is done with.
enum class Progress { Frame, Done };

const char* outcomeWord(Command::Outcome kind) {
  switch (kind) {
    case Command::Outcome::Win:
      return "win";
    case Command::Outcome::Lose:
      return "lose";
    case Command::Outcome::Any:
      return "outcome";
  }
  return "outcome";
}

// "tap @brick.png#2: why", as the line was written.
std::string targetError(const Command& cmd, const std::string& why) {
  // Appended piece by piece: GCC 12's Release build warns falsely on
  // "literal" + std::string temporaries (-Wrestrict).
  std::string name = "@";
  name += cmd.target;
  if (cmd.targetIndex > 0) {
    name += '#';
    name += std::to_string(cmd.targetIndex);
  }
  return std::string(commandName(cmd.op)) + " " + name + ": " + why;
}

// The stream drops trailing zeros, so 5 seconds reads "5" where std::to_string would give
// "5.000000".
std::string secondsText(double s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

// What may come before a script's first real command.
bool opensScript(Op op) {
  return op == Op::Seed || op == Op::Progress || op == Op::Mute || op == Op::Classic;
}

}  // namespace

bool ScriptRunner::isStartingState(const ScriptPart& part, const Command& cmd) {
  for (const Command& c : part.commands) {
    // Compared by address, so the command must be the element inside this part and not a copy of
    // it.
    if (&c == &cmd) return true;
    if (!opensScript(c.op)) return false;
  }
  return false;
}

// Only the first part counts, and reading stops at its first command that is not an opening one.
// Of repeated lines the last wins: `progress 3` then `progress 5` starts from 5.
StartingState ScriptRunner::startingState(const std::vector<ScriptPart>& parts) {
  StartingState state;
  if (parts.empty()) return state;
  for (const Command& c : parts.front().commands) {
    if (c.op == Op::Progress) state.progress = int(c.number);
    if (c.op == Op::Mute) state.mute = c.number != 0;
    if (!opensScript(c.op)) break;
  }
  return state;
}

ScriptRunner::ScriptRunner(ScriptHost& host, std::vector<ScriptPart> parts)
    : m_host(host), m_parts(std::move(parts)) {}

namespace {

// Screens left within one frame are freed only when the frame ends: 100,000
// `level` lines in a row once held 1.3 GB. No script needs more than a few.
constexpr int kMaxScreenChangesPerFrame = 100;

bool runsAFrame(const Command& cmd) {
  switch (cmd.op) {
    case Op::Tap:
    case Op::Down:
    case Op::Move:
    case Op::Up:
      return true;
    case Op::Wait:
    case Op::Frames:
    case Op::Drag:
    case Op::Until:
      // A zero count finishes within the same frame, so it must not reset the count of screen
      // changes.
      return cmd.number > 0;
    default:
      return false;
  }
}

}  // namespace

std::string ScriptRunner::checkRunnable(const std::vector<ScriptPart>& parts, bool canRender) {
  // Kept across parts, because the end of one part and the start of the next can fall in the same
  // frame.
  int changes = 0;  // screen changes since the last frame
  for (const ScriptPart& part : parts)
    for (const Command& cmd : part.commands) {
      std::string why;
      if (runsAFrame(cmd)) changes = 0;
      // Only a `level` line reaches the increment; the 100th in a row passes and the 101st is
      // refused.
      if (cmd.op == Op::Level && ++changes > kMaxScreenChangesPerFrame)
        why = "level: more than " + std::to_string(kMaxScreenChangesPerFrame) +
              " screen changes without a frame between";
      if (cmd.op == Op::Key && canonicalKey(cmd.text).empty()) {
        why = "key: unknown key '" + cmd.text + "' (known:";
        for (const std::string& name : keyNames()) why += " " + name;
        why += ")";
      }
      if (cmd.op == Op::Screenshot && !canRender)
        why = "screenshot: nothing is drawn with --no-render";
      if ((cmd.op == Op::Progress || cmd.op == Op::Mute) &&
          (&part != &parts.front() || !isStartingState(part, cmd)))
        why = std::string(commandName(cmd.op)) +
              ": only at the start of the first script, before anything else but seed";
      if (!why.empty()) return part.name + ":" + std::to_string(cmd.line) + ": " + why;
    }
  return {};
}

// With 22 screens, `level 21` passes and `level 22` is refused as out of range 0..21.
std::string ScriptRunner::checkScreens(const std::vector<ScriptPart>& parts, int screenCount) {
  for (const ScriptPart& part : parts)
    for (const Command& cmd : part.commands)
      if (cmd.op == Op::Level && cmd.number >= screenCount)
        return part.name + ":" + std::to_string(cmd.line) +
               ": level: " + std::to_string(cmd.number) + " is out of range 0.." +
               std::to_string(screenCount - 1);
  return {};
}

void ScriptRunner::noteEvent(const std::string& event) {
  // Searching backwards from position 0 makes this a prefix test, so text after the word does not
  // matter.
  if (event.rfind("outcome win", 0) == 0)
    m_outcomes.push_back(Command::Outcome::Win);
  else if (event.rfind("outcome lose", 0) == 0)
    m_outcomes.push_back(Command::Outcome::Lose);
  else
    return;
  // Stays set after an `until` has used up the outcome; only the next `level` command clears it.
  m_decided = true;
}

// A match empties the whole list, outcomes of the other kind included. Without a match the list is
// kept, which lets a failing `until` say how the level did end.
bool ScriptRunner::outcomeSeen(Command::Outcome kind) {
  for (Command::Outcome seen : m_outcomes)
    if (kind == Command::Outcome::Any || seen == kind) {
      // One outcome satisfies one `until`; a later wait needs a new one.
      m_outcomes.clear();
      return true;
    }
  return false;
}

// Loops rather than looking once, so parts without commands and the end of a part are both stepped
// over. Resetting the progress here is what lets every command start counting from 0.
bool ScriptRunner::advance() {
  while (m_part < m_parts.size()) {
    if (m_index < m_parts[m_part].commands.size()) {
      m_started = true;
      m_progress = 0;
      return true;
    }
    ++m_part;
    m_index = 0;
  }
  return false;
}

// Takes the place from the current part and index, so it must be called before the runner moves
// past the failing command.
ScriptRunner::Step ScriptRunner::fail(const std::string& why) {
  const ScriptPart& part = m_parts[m_part];
  m_error = part.name + ":" + std::to_string(part.commands[m_index].line) + ": " + why;
  return Step::Failed;
}

// The point is kept in m_aim, so the later frames of a tap or drag use it even if the target has
// moved since. The offset is added only to a looked-up target, never to a written X Y.
bool ScriptRunner::aim(const Command& cmd, std::string& why) {
  if (cmd.target.empty()) {
    m_aim = cmd.from;
    return true;
  }
  engine::Vec2 at;
  if (!m_host.locate(cmd, at, why)) return false;
  m_aim = at + cmd.aimOffset;
  return true;
}

ScriptRunner::Aim ScriptRunner::aimOrSkip(const Command& cmd, std::string& why) {
  if (aim(cmd, why)) return Aim::Ready;
  // After the outcome the hero may be through the door and his tap area
  // gone; the touch would change nothing a player could see.
  return m_decided ? Aim::Skip : Aim::Fail;
}

int ScriptRunner::nextScreen() const {
  std::size_t index = m_index + 1;
  // The index returns to 0 only when going on to a later part; in the current part the search
  // starts just after the current command.
  for (std::size_t part = m_part; part < m_parts.size(); ++part, index = 0)
    for (; index < m_parts[part].commands.size(); ++index)
      if (m_parts[part].commands[index].op == Op::Level)
        return int(m_parts[part].commands[index].number);
  return -1;
}

ScriptRunner::Step ScriptRunner::step() {
  // Most frames of a script are frames a `wait` or `frames` line counts.
  if (m_started) {
    const Command& cmd = m_parts[m_part].commands[m_index];
    // Must count just as the Wait and Frames case in runCurrent does. For `frames 2`, runCurrent
    // counts the first frame and this line the second; the third call falls through and starts the
    // next command before that frame runs.
    if ((cmd.op == Op::Wait || cmd.op == Op::Frames) && m_progress < cmd.number) {
      ++m_progress;
      return Step::RunFrame;
    }
  }
  return runCurrent();
}

ScriptRunner::Step ScriptRunner::runCurrent() {
  // Commands that need no frame follow one another in this loop within a single call, so a `level`
  // and the `tap` after it act before the same frame.
  for (;;) {
    if (!m_started && !advance()) return Step::Finished;
    const Command& cmd = m_parts[m_part].commands[m_index];
    Progress p = Progress::Done;
    // A reference, so that what a case counts is still there when the next step() comes back to
    // the same command.
    std::int64_t& done = m_progress;
    std::string why;
    switch (cmd.op) {
      case Op::Level:
        // Cleared before the host changes screens, so an outcome reported during that call is
        // kept.
        m_outcomes.clear();  // a new screen starts with no outcome
        m_decided = false;
        m_host.gotoScreen(int(cmd.number));
        m_host.expectScreen(nextScreen());
        break;
      case Op::Seed:
        m_host.seed(std::uint32_t(cmd.number));
        break;
      case Op::Progress:
      case Op::Mute:
        break;  // set before the game launched (startingState)
      case Op::Wait:
      case Op::Frames:
        if (done < cmd.number) {
          ++done;
          p = Progress::Frame;
        }
        break;
      case Op::Tap:
        // Aimed only on the first visit. A skipped tap sends neither the press nor the lift and
        // takes no frame.
        if (done == 0) {
          const Aim a = aimOrSkip(cmd, why);
          if (a == Aim::Fail) return fail(targetError(cmd, why));
          if (a == Aim::Skip) break;
        }
        if (done < 2) {
          m_host.touch(done == 0 ? TouchPhase::Began : TouchPhase::Ended, m_aim);
          ++done;
          p = Progress::Frame;
        }
        break;
      case Op::Down:
      case Op::Move:
      case Op::Up:
        if (done == 0) {
          const Aim a = aimOrSkip(cmd, why);
          if (a == Aim::Fail) return fail(targetError(cmd, why));
          if (a == Aim::Skip) break;
          TouchPhase phase = cmd.op == Op::Down   ? TouchPhase::Began
                             : cmd.op == Op::Move ? TouchPhase::Moved
                                                  : TouchPhase::Ended;
          m_host.touch(phase, m_aim);
          ++done;
          p = Progress::Frame;
        }
        break;
      case Op::Drag: {
        // With 3 moves the frames are: press at the start, moves to 1/3, 2/3 and the end, then the
        // lift, five in all. The sixth visit goes on to the next command.
        const std::int64_t moves = cmd.number;
        if (done == 0) {
          const Aim a = aimOrSkip(cmd, why);
          if (a == Aim::Fail) return fail(targetError(cmd, why));
          if (a == Aim::Skip) break;
          m_host.touch(TouchPhase::Began, m_aim);
        } else if (done <= moves) {
          // The last move takes the written end point itself, so float rounding cannot leave it
          // slightly off.
          engine::Vec2 at = cmd.to;
          if (done < moves) {
            float t = float(double(done) / double(moves));
            at = m_aim + (cmd.to - m_aim) * t;
          }
          m_host.touch(TouchPhase::Moved, at);
        } else if (done == moves + 1) {
          m_host.touch(TouchPhase::Ended, cmd.to);
        } else {
          break;
        }
        ++done;
        p = Progress::Frame;
        break;
      }
      case Op::Until:
        // Looked at before the time limit, so an outcome from the last allowed frame still counts.
        if (outcomeSeen(cmd.outcome)) break;
        if (done >= cmd.number) {
          std::string word = outcomeWord(cmd.outcome);
          std::string why =
              "until " + word + ": no " + word + " within " + secondsText(cmd.seconds) + " s";
          // Anything left in the list here is of the other kind, since a match would have ended
          // the wait above.
          if (!m_outcomes.empty())
            why += std::string(" (the level ended with ") + outcomeWord(m_outcomes.back()) + ")";
          return fail(why);
        }
        ++done;
        p = Progress::Frame;
        break;
      case Op::Dump:
        m_host.dump();
        break;
      case Op::Screenshot:
        if (!m_host.screenshot(cmd.text, why)) return fail("screenshot " + cmd.text + ": " + why);
        break;
      case Op::Background:
        m_host.enterBackground();
        break;
      case Op::Foreground:
        m_host.enterForeground();
        break;
      case Op::Key:
        m_host.key(canonicalKey(cmd.text));
        break;
      case Op::Quit:
        return Step::Quit;
      case Op::Classic:
        break;  // chosen at launch
    }
    // Returning here leaves m_started set, which brings the next step() back to this command.
    if (p == Progress::Frame) return Step::RunFrame;
    m_started = false;
    // This may run past the end of the part; advance() then moves on to the next one.
    ++m_index;
  }
}

}  // namespace shell
