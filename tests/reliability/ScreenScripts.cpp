/*
 * Builds script text for the game, one command per line, without running anything. A full play
 * mixes fixed commands with script files read anew on each call, while a visit needs no files. The
 * list forms simply join single-screen scripts in the order given, which works because each piece
 * ends in a newline.
 */
#include "ScreenScripts.h"

#include "Process.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace reliability {

namespace {

// Pads to two digits, so 7 gives "level07".
std::string levelName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "level%02d", level);
  return name;
}

}  // namespace

ScreenScripts::ScreenScripts(const std::string& solutionsDir, const std::string& losingDir)
    : m_solutions(solutionsDir), m_losing(losingDir) {}

std::string ScreenScripts::play(int screen) const {
  if (screen == kIntro) return "wait 14\ntap 476.5 252.5\nwait 1\n";
  if (screen == 0) return "level 0\nwait 1\ntap 213.5 439.5\nwait 1\n";
  if (screen == kLastScreen)
    return "level " + std::to_string(kLastScreen) + "\nwait 9\ntap 30 30\nwait 1\n";
  const std::string name = levelName(screen);
  // A level without a winning script yet is still shown.
  std::string out = "level " + std::to_string(screen) + "\nwait 1\n";
  out += readFile(m_solutions + "/" + name + ".txt") + "\n";
  std::vector<std::string> losing;
  // With the error code, a losing directory that cannot be opened yields no entries instead of
  // throwing.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(m_losing, ec)) {
    const std::string file = entry.path().filename().string();
    // The hyphen ends the number: "level10-" does not match "level100-a.txt".
    if (file.rfind(name + "-", 0) == 0 && entry.path().extension() == ".txt")
      losing.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps the script the same between runs.
  std::sort(losing.begin(), losing.end());
  // No level command goes between these, so each starts wherever the one before left the game.
  for (const std::string& script : losing) out += readFile(script) + "\n";
  // The hints, then back to level select.
  out += "level " + std::to_string(screen) + "\nwait 1\ntap 930 30\nwait 3\ntap 30 30\nwait 1\n";
  return out;
}

std::string ScreenScripts::visit(int screen) {
  if (screen == kIntro) return "frames 40\n";
  return "level " + std::to_string(screen) + "\nframes 40\n";
}

std::string ScreenScripts::play(const std::vector<int>& screens) const {
  std::string out;
  for (int s : screens) out += play(s);
  return out;
}

std::string ScreenScripts::visit(const std::vector<int>& screens) {
  std::string out;
  for (int s : screens) out += visit(s);
  return out;
}

}  // namespace reliability
