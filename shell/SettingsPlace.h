#pragma once

#include "Options.h"

#include <rookwarden/GameInterface.h>

#include <functional>
#include <string>

namespace shell {

// The game's own keys: the highest unlocked level, and the mute switch
// (mute::kStoredKey, which the shell, never linking the game, names here).
constexpr const char* kProgressKey = ROOKWARDEN_PROGRESS_KEY;
constexpr const char* kMuteKey = "ROOKWARDEN_MUTE";

// The user's data folder by the XDG base directory rules: $XDG_DATA_HOME when
// it is an absolute path, else $HOME/.local/share, else the home folder from
// the password database. "" when there is none: the game then plays without
// saving rather than writing into whatever folder it was started from.
using EnvLookup = std::function<const char*(const char*)>;
std::string userDataFolder(const EnvLookup& env);
std::string userDataFolder();

// The player's own settings file, or "" (and why) when no data folder exists.
std::string playerSettingsPath(std::string& why);

// A settings file named on the command line must go in a folder that is
// there: the game creates its default folder, but a mistyped path should be
// said so rather than made. False (and why) when the folder is missing or is
// not a folder.
bool settingsFolderExists(const std::string& settingsFile, std::string& why);

// Points the engine's settings store at `file` ("" keeps them in memory),
// with the game's name on the file's first line.
void openSettings(const std::string& file);

// Tools (solutions, scripts, trials, the random player) play without the player's
// progress: unless --settings names a file, they get a fresh one of their
// own that is removed when the run ends.
bool runsOnScratchSettings(const Options& options);

class ScratchSettings {
 public:
  ScratchSettings() = default;
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;
  // Makes a new private folder under $TMPDIR (or /tmp); false and why if not.
  bool create(std::string& why);
  std::string file() const { return m_folder.empty() ? std::string() : m_folder + "/settings.ini"; }

 private:
  std::string m_folder;
};

}  // namespace shell
