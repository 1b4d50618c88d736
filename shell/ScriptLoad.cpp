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

bool readAll(const std::string& file, std::string& text, std::string& why) {
  if (file == "-") {
    std::ostringstream buf;
    buf << std::cin.rdbuf();
    text = buf.str();
    return true;
  }
  // A folder opens as a stream on Linux and reads as an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    why = std::strerror(EISDIR);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    why = "read error";
    return false;
  }
  text = buf.str();
  return true;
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

bool choosesLevelFirst(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    if (c.op == Command::Op::Level) return true;
    if (c.op != Command::Op::Seed) return false;
  }
  return false;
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
    if (!one.error.empty()) return one;
    ScriptPart& part = one.parts.front();
    if (!choosesLevelFirst(part.commands)) {
      Command go;
      go.op = Command::Op::Level;
      go.number = level;
      go.line = 0;
      part.commands.insert(part.commands.begin(), go);
    }
    all.parts.push_back(std::move(part));
  }
  return all;
}

}  // namespace shell
