#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Integers by key, kept in one human-readable file ("key=value" lines).
// Writes are atomic: a temporary file beside it, flushed and synced, renamed
// over the old one. A missing file means no values. An unreadable or corrupt
// file gives one warning, is moved aside under a new name that never
// overwrites anything, and the store starts empty. If the file cannot be
// written, one warning is given and values live in memory only.
class Settings {
 public:
  static Settings& instance();
  // Default location: $XDG_DATA_HOME/rookwarden/settings.ini (falling back to
  // ~/.local/share). Changing the path reloads.
  static std::string defaultPath();
  void setPath(const std::string& path);
  const std::string& path() const { return m_path; }

  int getIntegerForKey(const std::string& key, int defaultValue = 0);
  std::optional<int> find(const std::string& key);
  void setIntegerForKey(const std::string& key, int value);
  void removeKey(const std::string& key);
  // For a file that reads well but holds what cannot be right (progress
  // below zero, say): it is set aside as a damaged one would be, with one
  // warning saying `why`, and the store starts empty. A store without a file
  // just starts empty.
  void rejectFile(const std::string& why);
  // Writes pending changes (writes are immediate; kept for API symmetry).
  void flush() {}

  // What happened at the last load (for tests and messages).
  enum class LoadResult { NotLoaded, Missing, Ok, Corrupt };
  LoadResult lastLoad() const { return m_lastLoad; }
  const std::string& setAsidePath() const { return m_setAside; }
  bool writable() const { return m_writable; }

  // Called after every successful or attempted write with key and value.
  std::function<void(const std::string&, int)> onWrite;

  // Parses file text; false if it is not a well-formed settings file.
  static bool parse(const std::string& text, std::map<std::string, int>& out);
  static std::string serialise(const std::map<std::string, int>& values);

 private:
  void ensureLoaded();
  void setAsideBadFile(const std::string& why);
  bool save();
  std::string m_path;
  bool m_loaded = false;
  bool m_writable = true;
  LoadResult m_lastLoad = LoadResult::NotLoaded;
  std::string m_setAside;
  std::map<std::string, int> m_values;
};

}  // namespace engine
