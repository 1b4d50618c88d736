/*
 * Reads play scripts from a file or standard input and hands them back as named parts of parsed
 * commands. Both loaders pull the text in through readAll, which refuses oversized input, and then
 * through parsePart, which gives either one part or an error. The first failure ends the load, and
 * the result then holds a message and no parts.
 */
#include "ScriptLoad.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace shell {

namespace {

// Past these a file is no script anyone wrote: /dev/zero or a stray log.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
constexpr std::size_t kMaxScriptLines = 1000000;

// Reads at most one byte past the cap, so an endless input stops at once.
bool readCapped(std::istream& in, std::string& text, std::string& why) {
  text.clear();
  char buffer[65536];
  // A text of exactly the cap goes round once more, which tells a file of just that size from a
  // longer one.
  while (in && text.size() <= kMaxScriptBytes) {
    in.read(buffer, sizeof buffer);
    text.append(buffer, std::size_t(in.gcount()));
  }
  // Reaching the end sets the stream's eof and fail bits as well, so only the bad bit means a
  // failed read.
  if (in.bad()) {
    why = "read error";
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    why = "it is larger than 16 MB";
    return false;
  }
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++lines;
  if (lines > kMaxScriptLines) {
    why = "it has more than 1000000 lines";
    return false;
  }
  return true;
}

bool readAll(const std::string& file, std::string& text, std::string& why) {
  if (file == "-") return readCapped(std::cin, text, why);
  // A folder opens as a stream on Linux and reads as an empty script.
  std::error_code ec;
  // With the error code passed in, a missing path is simply no folder and is reported by the open
  // below.
  if (std::filesystem::is_directory(file, ec)) {
    why = std::strerror(EISDIR);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  return readCapped(in, text, why);
}

LoadedScripts parsePart(const std::string& name, const std::string& text) {
  LoadedScripts out;
  ParsedScript parsed = parseScript(text);
  if (!parsed.ok()) {
    out.error = "script " + name + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
    return out;
  }
  out.parts.push_back({name, std::move(parsed.commands)});
  return out;
}

// The rules, the seed and the stored state a script opens with.
bool opensScript(Command::Op op) {
  using Op = Command::Op;
  return op == Op::Seed || op == Op::Classic || op == Op::Progress || op == Op::Mute;
}

// Where a script's opening ends.
std::size_t afterOpening(const std::vector<Command>& commands) {
  std::size_t i = 0;
  while (i < commands.size() && opensScript(commands[i].op)) ++i;
  return i;
}

bool choosesLevelFirst(const std::vector<Command>& commands) {
  const std::size_t first = afterOpening(commands);
  return first < commands.size() && commands[first].op == Command::Op::Level;
}

}  // namespace

LoadedScripts loadScript(const std::string& file) {
  std::string text, why;
  if (!readAll(file, text, why)) {
    LoadedScripts out;
    out.error = "cannot read script " + file + ": " + why;
    return out;
  }
  return parsePart(file == "-" ? "stdin" : file, text);
}

LoadedScripts loadSolutions(const std::vector<int>& levels, const std::string& dir) {
  LoadedScripts all;
  for (int level : levels) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::string path = dir + "/" + name;
    std::string text, why;
    if (!readAll(path, text, why)) {
      all.parts.clear();
      all.error = "no solution for level " + std::to_string(level) + " (" + path + ": " + why + ")";
      return all;
    }
    LoadedScripts one = parsePart(path, text);
    // This result carries only the error, so the parts loaded so far are dropped.
    if (!one.error.empty()) return one;
    ScriptPart& part = one.parts.front();
    if (!choosesLevelFirst(part.commands)) {
      Command go;
      go.op = Command::Op::Level;
      go.number = level;
      go.line = 0;
      // The level goes in behind the opening: `seed`, `mute`, `wait` becomes `seed`, `mute`,
      // `level`, `wait`. At the very front it would stop a leading `classic` from being first, and
      // checkRunnable would refuse the `progress` and `mute` lines after it.
      part.commands.insert(part.commands.begin() + std::ptrdiff_t(afterOpening(part.commands)), go);
    }
    all.parts.push_back(std::move(part));
  }
  return all;
}

}  // namespace shell
