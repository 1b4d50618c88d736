/*
 * Removes the stored progress from a settings file, after a question unless that is waived. The
 * overload taking Options settles which file is meant and returns 2 if there is none to use; the
 * other one asks, opens the settings, removes the key and reports the result.
 */
#include "ResetProgress.h"

#include "SettingsPlace.h"

#include <engine/Settings.h>

#include <iostream>
#include <istream>
#include <ostream>

namespace shell {

namespace {

bool agrees(std::istream& in) {
  std::string answer;
  if (!std::getline(in, answer)) return false;  // no answer is no
  const auto first = answer.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  // Blanks around the answer are dropped, and so is the "\r" of a Windows line end, so "yes\r"
  // still counts as yes.
  answer = answer.substr(first);
  while (!answer.empty() &&
         (answer.back() == ' ' || answer.back() == '\t' || answer.back() == '\r'))
    answer.pop_back();
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

}  // namespace

int resetProgress(const std::string& settingsPath, bool askFirst, std::istream& in,
                  std::ostream& out) {
  if (askFirst) {
    out << "Reset all progress? [y/N] " << std::flush;
    if (!agrees(in)) {
      out << "Progress kept.\n";
      return 0;
    }
  }
  // The settings are opened only after the player has agreed, so declining returns without
  // touching them.
  openSettings(settingsPath);
  engine::Settings& settings = engine::Settings::instance();
  settings.removeKey(kProgressKey);
  if (!settings.writable()) {
    out << "Cannot write " << settingsPath << ": progress unchanged.\n";
    return 1;
  }
  out << "Progress reset: only level 1 is open (" << settingsPath << ").\n";
  return 0;
}

int resetProgress(const Options& options, std::istream& in, std::ostream& out) {
  std::string why;
  std::string path = options.settingsFile;
  if (path.empty()) {
    path = playerSettingsPath(why);
    if (path.empty()) {
      std::cerr << "rookwarden: --reset-progress: " << why << std::endl;
      return 2;
    }
  } else if (!settingsFolderExists(path, why)) {
    // The message names --settings here, because the folder came from that flag and not from the
    // default.
    std::cerr << "rookwarden: --settings: " << why << std::endl;
    return 2;
  }
  return resetProgress(path, !options.yes, in, out);
}

}  // namespace shell
