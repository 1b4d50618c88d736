#pragma once

#include <map>
#include <optional>
#include <string>

// The file side of the settings store: reading one file safely, writing it
// durably under a lock, and moving a damaged one aside. Nothing here knows
// what the keys mean.
namespace engine::settingsfile {

// Keys a run has set (a value) or removed (no value) since it started.
using Changes = std::map<std::string, std::optional<int>>;

// Parses file text; false if it is not a well-formed settings file. A byte
// order mark, spaces around keys and values, a leading '+' and any of the
// three line ends are accepted.
bool parse(const std::string& text, std::map<std::string, int>& out);
std::string serialise(const std::string& header, const std::map<std::string, int>& values);
bool validKey(const std::string& key);

// Where writes to `path` must go: a symbolic link is followed to the file it
// names, so the link itself stays. `warning` says what the player should know
// (a dangling link, a loop); `usable` is false when no file can be named.
struct Target {
  std::string file;
  std::string warning;
  bool usable = true;
};
Target resolve(const std::string& path);

enum class ReadStatus { Missing, Ok, TooLarge, NotRegular, Unreadable };
// Reads a regular file without ever blocking (a FIFO or a device is refused,
// not opened for reading). `why` names the reason for the last two statuses.
ReadStatus read(const std::string& file, std::string& text, std::string& why);

// True when the file exists and nobody may write it: the player made it
// read-only, so it is not replaced (root ignores the bits, the game does not).
bool readOnly(const std::string& file);

// Moves a bad file to the first free "<file>.corrupt-N" and returns that name,
// "" if it could not. Nothing set aside earlier is ever replaced.
std::string setAside(const std::string& file);

// Clears "<file>.tmp-<pid>" left by writes whose process is gone.
void removeDeadTemporaries(const std::string& file);

// Re-reads `file` under an exclusive lock, applies `changes` on top of what
// it holds (keys written by others survive) and replaces it atomically and
// durably, keeping its permissions. A damaged file found there is set aside
// first (`note` says so). False and `error` when nothing was written.
bool update(const std::string& file, const std::string& header, const Changes& changes,
            std::string& note, std::string& error);

}  // namespace engine::settingsfile
