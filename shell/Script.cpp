/*
 * Turns the text of a play script into a list of commands, or into the first error and its line
 * number. parseScript cuts the text into lines and drops comments, tokens splits a line into
 * words, and parseLine looks up the first word in a syntax table, whose argument kinds tell
 * readArg how to read the words after it. Errors travel up as strings, an empty one meaning
 * success; parseLine puts the command's name in front, and parseScript adds the line.
 */
#include "Script.h"

#include "ParseNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace shell {

namespace {

using Op = Command::Op;

// The kinds differ in the range they accept as well as in type: Level, Seed and Count refuse
// negative numbers, while Stored takes any int.
enum class Arg { Level, Seed, Count, Seconds, Coord, Kind, Word, Stored, Switch };

// The length of `args` is the exact number of words a command needs after its name; `usage` only
// appears in messages.
struct Syntax {
  const char* name;
  Op op;
  std::vector<Arg> args;
  const char* usage;
};

// Built on the first call and kept for the whole run, so parseLine can hold a pointer to an entry
// and commandName can return its name.
const std::vector<Syntax>& syntaxTable() {
  static const std::vector<Syntax> table = {
      {"level", Op::Level, {Arg::Level}, "N"},
      {"seed", Op::Seed, {Arg::Seed}, "N"},
      {"wait", Op::Wait, {Arg::Seconds}, "S"},
      {"frames", Op::Frames, {Arg::Count}, "N"},
      {"tap", Op::Tap, {Arg::Coord, Arg::Coord}, "X Y|@THING"},
      {"down", Op::Down, {Arg::Coord, Arg::Coord}, "X Y|@THING"},
      {"move", Op::Move, {Arg::Coord, Arg::Coord}, "X Y|@THING"},
      {"up", Op::Up, {Arg::Coord, Arg::Coord}, "X Y|@THING"},
      {"drag",
       Op::Drag,
       {Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord, Arg::Seconds},
       "X1 Y1|@THING X2 Y2 S"},
      {"until", Op::Until, {Arg::Kind, Arg::Seconds}, "win|lose|outcome S"},
      {"dump", Op::Dump, {}, ""},
      {"screenshot", Op::Screenshot, {Arg::Word}, "FILE"},
      {"background", Op::Background, {}, ""},
      {"foreground", Op::Foreground, {}, ""},
      {"key", Op::Key, {Arg::Word}, "NAME"},
      {"quit", Op::Quit, {}, ""},
      {"progress", Op::Progress, {Arg::Stored}, "N"},
      {"mute", Op::Mute, {Arg::Switch}, "on|off"},
      {"classic", Op::Classic, {}, ""},
  };
  return table;
}

// Longest script duration we accept: keeps frame counts far from overflow.
constexpr double kMaxSeconds = 1e7;
// 10,000,000 seconds at 60 frames each make 600,000,000 frames, the limit for a `frames` count as
// well.
constexpr std::int64_t kMaxFrames = std::int64_t(kMaxSeconds * 60);

// The words are views into the caller's text, which must outlive them. Runs of blanks and trailing
// blanks give no empty words, so callers may use front() on each word.
std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool parseInt(std::string_view s, std::int64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses leftovers: "12x" reads as 12 but stops at the x, so it fails.
  return ec == std::errc() && end == s.data() + s.size();
}

// Built by appending: GCC 12 at -O3 misreads "'" + std::string(s) as an
// overlapping copy (-Wrestrict) and fails the release build.
// A message quotes at most this much of a word: a 10 MB token is not echoed.
constexpr std::size_t kMaxQuoted = 80;

std::string quoted(std::string_view s) {
  std::string out;
  const bool cut = s.size() > kMaxQuoted;
  if (cut) s = s.substr(0, kMaxQuoted);
  // Five more characters: two quotes and three dots.
  out.reserve(s.size() + 5);
  out += '\'';
  out += s;
  if (cut) out += "...";
  out += '\'';
  return out;
}

// Reads one argument into the command; returns an empty string or the reason.
std::string readArg(Arg kind, std::string_view tok, Command& cmd, int coordIndex) {
  std::int64_t n = 0;
  double d = 0;
  switch (kind) {
    case Arg::Level:
    case Arg::Seed:
    case Arg::Count: {
      if (!parseInt(tok, n)) {
        // The second read only chooses the message: "1.5" is a number but not a whole one, "abc"
        // is neither.
        return parseNumber(tok, d) ? quoted(tok) + " is not a whole number"
                                   : quoted(tok) + " is not a number";
      }
      // Which screens there are is the game's to say (ScriptRunner::checkScreens).
      std::int64_t hi = kind == Arg::Level  ? std::numeric_limits<int>::max()
                        : kind == Arg::Seed ? std::int64_t(std::numeric_limits<uint32_t>::max())
                                            : kMaxFrames;
      // n has 64 bits, so a seed of 4294967295 fits and -1 is refused instead of wrapping round.
      if (n < 0 || n > hi) return std::string(tok) + " is out of range 0.." + std::to_string(hi);
      cmd.number = n;
      return {};
    }
    case Arg::Seconds:
      if (!parseNumber(tok, d)) return quoted(tok) + " is not a number";
      if (d < 0) return "seconds must not be negative";
      if (d > kMaxSeconds) return quoted(tok) + " seconds is too long";
      cmd.seconds = d;
      // The duration is kept in frames too: 0.5 seconds stores 30 in `number`.
      cmd.number = framesForSeconds(d);
      return {};
    case Arg::Coord: {
      if (!parseNumber(tok, d) || std::fabs(d) > 1e6) return quoted(tok) + " is not a coordinate";
      float v = float(d);
      // The position among the coordinates picks the field: in "drag 10 20 30 40 1", 10 and 20 go
      // to `from`, 30 and 40 to `to`.
      switch (coordIndex) {
        case 0:
          cmd.from.x = v;
          break;
        case 1:
          cmd.from.y = v;
          break;
        case 2:
          cmd.to.x = v;
          break;
        default:
          cmd.to.y = v;
          break;
      }
      return {};
    }
    case Arg::Kind:
      if (tok == "win")
        cmd.outcome = Command::Outcome::Win;
      else if (tok == "lose")
        cmd.outcome = Command::Outcome::Lose;
      else if (tok == "outcome")
        cmd.outcome = Command::Outcome::Any;
      else
        return quoted(tok) + " is not win, lose or outcome";
      return {};
    case Arg::Word:
      // Copied, because the command may outlive the script text that `tok` points into.
      cmd.text = std::string(tok);
      return {};
    case Arg::Stored:
      // Any value a settings file may hold, hand edits included.
      if (!parseInt(tok, n) || n < std::numeric_limits<int>::min() ||
          n > std::numeric_limits<int>::max())
        return quoted(tok) + " is not a stored value";
      cmd.number = n;
      return {};
    case Arg::Switch:
      if (tok != "on" && tok != "off") return quoted(tok) + " is not on or off";
      cmd.number = tok == "on" ? 1 : 0;
      return {};
  }
  return "bad argument";
}

// The commands whose first two coordinates may be replaced by an @ target.
bool aims(Op op) {
  return op == Op::Tap || op == Op::Down || op == Op::Move || op == Op::Up || op == Op::Drag;
}

// Reads "@hero", "@IMAGE" or "@IMAGE#N" into the command.
std::string readTarget(std::string_view tok, Command& cmd) {
  std::string_view name = tok.substr(1);
  int index = 0;
  // The last # splits the word, so "@brick.png#2" gives "brick.png" and 2. Without a # the index
  // stays 0, which takes the topmost match.
  if (auto hash = name.rfind('#'); hash != std::string_view::npos) {
    std::int64_t n = 0;
    if (!parseInt(name.substr(hash + 1), n) || n < 1 || n > 100000)
      return quoted(tok) + ": the number after # must be 1 or more";
    index = int(n);
    name = name.substr(0, hash);
  }
  if (name.empty()) return quoted(tok) + " names no target (@hero or @IMAGE)";
  if (name == "hero" && index != 0) return quoted(tok) + ": there is only one hero";
  cmd.target = std::string(name);
  cmd.targetIndex = index;
  return {};
}

// Needs at least one word, as words[0] is read unchecked. The list is taken by value because an @
// target is rewritten in it.
std::string parseLine(std::vector<std::string_view> words, Command& cmd) {
  const Syntax* syntax = nullptr;
  for (const Syntax& s : syntaxTable())
    if (words[0] == s.name) syntax = &s;
  if (!syntax) return "unknown command " + quoted(words[0]);
  cmd.op = syntax->op;
  std::string name = quoted(syntax->name);
  // An @ target stands for the first point: the rest reads as usual.
  if (aims(cmd.op) && words.size() > 1 && words[1].front() == '@') {
    if (std::string why = readTarget(words[1], cmd); !why.empty()) return name + ": " + why;
    // "drag @hero 5 6 1" becomes "drag 0 0 5 6 1", so the argument count and the coordinate
    // positions below hold for both forms.
    words[1] = "0";
    words.insert(words.begin() + 2, "0");
  }
  std::size_t want = syntax->args.size();
  std::size_t got = words.size() - 1;
  std::string usage = std::string(syntax->name) + (want ? " " : "") + syntax->usage;
  if (got < want)
    return name + " needs " + std::to_string(want) + " argument" + (want == 1 ? "" : "s") + " (" +
           usage + ")";
  // words[0] is the command's name, so words[want + 1] is the first surplus word.
  if (got > want)
    return name + " takes " + (want ? std::to_string(want) : std::string("no")) + " argument" +
           (want == 1 ? "" : "s") + " (" + usage + "); unexpected " + quoted(words[want + 1]);
  int coord = 0;
  for (std::size_t i = 0; i < want; ++i) {
    Arg kind = syntax->args[i];
    std::string why = readArg(kind, words[i + 1], cmd, coord);
    // Only coordinates advance this count; `i` counts every argument.
    if (kind == Arg::Coord) ++coord;
    if (!why.empty()) return name + ": " + why;
  }
  return {};
}

}  // namespace

// Rounds to the nearest frame: 0.01 seconds is 0.6 and gives 1 frame, 0.008 is 0.48 and gives
// none.
std::int64_t framesForSeconds(double seconds) { return std::llround(seconds * 60.0); }

const char* commandName(Command::Op op) {
  for (const Syntax& s : syntaxTable())
    if (s.op == op) return s.name;
  return "?";
}

ParsedScript parseScript(std::string_view text) {
  ParsedScript result;
  int lineNo = 0;
  std::size_t pos = 0;
  // Each pass moves `pos` past a line end, or to size + 1 after the last line, which ends the
  // loop. Text ending in a line break gets one more, empty line, which adds no command.
  while (pos <= text.size()) {
    // "\n", "\r\n" and a lone "\r" (old Mac editors) all end a line.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Steps over the second half of "\r\n", which would otherwise count as another line and shift
    // the numbers in errors.
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    // Blank and comment lines count too, so an error's number matches what an editor shows.
    ++lineNo;
    // A comment starts with a word that starts with #; inside a word (as in
    // @brick.png#2) it is part of the word.
    for (std::size_t hash = line.find('#'); hash != std::string_view::npos;
         hash = line.find('#', hash + 1))
      if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
        line = line.substr(0, hash);
        break;
      }
    auto words = tokens(line);
    if (words.empty()) continue;
    Command cmd;
    cmd.line = lineNo;
    std::string why = parseLine(words, cmd);
    // The rules are chosen before the game starts, so only the opening line
    // can choose them.
    if (why.empty() && cmd.op == Op::Classic && !result.commands.empty())
      why = "'classic' must be the first command of the script";
    if (!why.empty()) {
      // A script with an error yields no commands at all, so the part before the bad line cannot
      // be run by mistake.
      result.commands.clear();
      result.errorLine = lineNo;
      result.error = why;
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

}  // namespace shell
