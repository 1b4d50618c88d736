/*
 * Works out where the player's settings live, checks the folder of a given settings file, and
 * points the engine's store at the chosen file. playerSettingsPath builds on userDataFolder, which
 * falls back from one source of a home to the next; an empty string means none was found, and the
 * reason is left in why. Tool runs can take a ScratchSettings folder instead, which lasts as long
 * as the object that made it.
 */
#include "SettingsPlace.h"

#include <engine/Settings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace shell {

namespace {

constexpr const char* kGameFolder = "rookwarden";
constexpr const char* kSettingsFile = "settings.ini";

bool absolute(const char* path) { return path && path[0] == '/'; }

std::string homeFromPasswordDatabase() {
  // sysconf gives -1 when the system sets no limit, so 16384 bytes are used then. The strings of
  // entry point into buffer, so pw_dir has to be copied into the returned string before buffer
  // goes.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return absolute(found->pw_dir) ? found->pw_dir : "";
}

}  // namespace

std::string userDataFolder(const EnvLookup& env) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = env("XDG_DATA_HOME"); absolute(xdg)) return xdg;
  if (const char* home = env("HOME"); absolute(home))
    return (fs::path(home) / ".local" / "share").string();
  const std::string home = homeFromPasswordDatabase();
  return home.empty() ? std::string() : (fs::path(home) / ".local" / "share").string();
}

std::string userDataFolder() {
  return userDataFolder([](const char* name) { return std::getenv(name); });
}

std::string playerSettingsPath(std::string& why) {
  const std::string folder = userDataFolder();
  if (folder.empty()) {
    why = "no home folder (HOME, XDG_DATA_HOME and the password database name none)";
    return {};
  }
  return (fs::path(folder) / kGameFolder / kSettingsFile).string();
}

bool settingsFolderExists(const std::string& settingsFile, std::string& why) {
  const fs::path folder = fs::path(settingsFile).parent_path();
  if (folder.empty()) return true;  // the working folder
  std::error_code ec;
  // This follows symbolic links, so a link to a folder passes.
  const fs::file_status st = fs::status(folder, ec);
  if (!fs::exists(st)) {
    why = "the folder " + folder.string() + " does not exist";
    return false;
  }
  if (!fs::is_directory(st)) {
    why = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

void openSettings(const std::string& file) {
  engine::Settings& settings = engine::Settings::instance();
  settings.setApplicationName(kGameFolder);
  settings.setPath(file);
}

bool runsOnScratchSettings(const Options& options) {
  const bool tool = !options.scriptFile.empty() || !options.solveLevels.empty() ||
                    options.monkeySeconds > 0 || options.trials > 0;
  return tool && options.settingsFile.empty();
}

ScratchSettings::~ScratchSettings() {
  // m_folder stays empty until create succeeds, so a failed create leaves nothing to remove. The
  // error code keeps a failed removal from throwing out of the destructor.
  if (m_folder.empty()) return;
  std::error_code ec;
  fs::remove_all(m_folder, ec);
}

bool ScratchSettings::create(std::string& why) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(absolute(tmp) ? tmp : "/tmp") + "/rookwarden-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern must be writable and afterwards holds the real
  // folder name.
  if (!mkdtemp(pattern.data())) {
    why = "cannot make a scratch settings folder in " + fs::path(pattern).parent_path().string() +
          ": " + std::strerror(errno);
    return false;
  }
  m_folder = pattern;
  return true;
}

}  // namespace shell
