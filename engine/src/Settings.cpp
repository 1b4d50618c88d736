#include <engine/Log.h>
#include <engine/Settings.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kHeader = "# rookwarden settings";
constexpr std::uintmax_t kMaxFileSize = 1024 * 1024;

bool isKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!isKeyChar(c)) return false;
  return true;
}

bool parseValue(const std::string& text, int& out) {
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i >= text.size() || text.size() - i > 11) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (text[0] == '-') v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = int(v);
  return true;
}

// Moves a bad file to the first free "<path>.corrupt-N". The rename refuses
// to replace an existing file, so nothing earlier set aside is ever lost.
std::string setAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return target;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return {};
    // File systems without no-replace renames: check, then rename.
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
  }
  return {};
}

// A write killed half way leaves its temporary file ("<path>.tmp-<pid>")
// behind. The next load clears those whose process is gone, so crashes do not
// pile them up beside the settings.
void removeDeadTemporaries(const std::string& path) {
  const fs::path p(path);
  const std::string prefix = p.filename().string() + ".tmp-";
  const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (*end != '\0' || pid <= 0 || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
  }
}

bool writeFileDurably(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const std::string tmp = path + ".tmp-" + std::to_string(getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && fsync(fileno(f)) == 0;
  if (!ok) error = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) {
    std::remove(tmp.c_str());
    return false;
  }
  // The rename itself is only durable once the directory is synced.
  const int dir = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

Settings& Settings::instance() {
  static Settings* settings = new Settings;
  return *settings;
}

std::string Settings::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "rookwarden" / "settings.ini").string();
  const char* home = std::getenv("HOME");
  if (home && *home)
    return (fs::path(home) / ".local" / "share" / "rookwarden" / "settings.ini").string();
  return "settings.ini";
}

void Settings::setPath(const std::string& path) {
  m_path = path;
  m_loaded = false;
  m_writable = true;
  m_lastLoad = LoadResult::NotLoaded;
  m_setAside.clear();
  m_values.clear();
  ensureLoaded();
}

bool Settings::parse(const std::string& text, std::map<std::string, int>& out) {
  // Our writer never leaves an empty file behind, so one is damage.
  if (text.empty()) return false;
  if (text.find('\0') != std::string::npos) return false;
  std::map<std::string, int> values;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = line.substr(0, eq);
    int value = 0;
    if (!validKey(key) || !parseValue(line.substr(eq + 1), value)) return false;
    values[key] = value;
  }
  out = std::move(values);
  return true;
}

std::string Settings::serialise(const std::map<std::string, int>& values) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
  return text;
}

void Settings::ensureLoaded() {
  if (m_loaded) return;
  m_loaded = true;
  if (m_path.empty()) m_path = defaultPath();
  m_values.clear();
  m_setAside.clear();
  removeDeadTemporaries(m_path);

  std::error_code ec;
  const fs::file_status st = fs::status(m_path, ec);
  if (!fs::exists(st)) {
    m_lastLoad = LoadResult::Missing;
    return;
  }
  auto corrupt = [this](const std::string& why) { setAsideBadFile(why); };
  if (fs::is_regular_file(st)) {
    const std::uintmax_t size = fs::file_size(m_path, ec);
    if (!ec && size > kMaxFileSize) return corrupt("too large");
  }
  std::ifstream in(m_path, std::ios::binary);
  std::string text;
  // A folder opens like a file but throws on the first read.
  if (in && fs::is_regular_file(st))
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!fs::is_regular_file(st) || !in.is_open() || in.bad()) {
    // We cannot tell what is in it, so we must not replace it either: values
    // stay in memory for this run.
    m_lastLoad = LoadResult::Corrupt;
    m_writable = false;
    Log::warn("settings", "cannot read " + m_path + "; settings will not be saved this run");
    return;
  }
  if (text.size() > kMaxFileSize) return corrupt("too large");
  if (!parse(text, m_values)) return corrupt("damaged");
  m_lastLoad = LoadResult::Ok;
}

void Settings::setAsideBadFile(const std::string& why) {
  m_lastLoad = LoadResult::Corrupt;
  m_values.clear();
  m_setAside = setAside(m_path);
  if (m_setAside.empty()) {
    Log::warn("settings", m_path + " is " + why + " and could not be moved aside; starting empty");
  } else {
    Log::warn("settings", m_path + " is " + why + "; moved to " + m_setAside + ", starting empty");
  }
}

void Settings::rejectFile(const std::string& why) {
  ensureLoaded();
  std::error_code ec;
  if (!fs::exists(m_path, ec)) {
    m_values.clear();
    return;
  }
  setAsideBadFile(why);
}

bool Settings::save() {
  if (!m_writable) return false;
  std::string error;
  if (writeFileDurably(m_path, serialise(m_values), error)) return true;
  m_writable = false;
  Log::warn("settings",
            "cannot write " + m_path + " (" + error + "); settings are kept in memory only");
  return false;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
  return find(key).value_or(defaultValue);
}

std::optional<int> Settings::find(const std::string& key) {
  ensureLoaded();
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

void Settings::setIntegerForKey(const std::string& key, int value) {
  ensureLoaded();
  if (!validKey(key)) {
    // Such a key would make the file unreadable on the next start.
    Log::warn("settings", "ignoring invalid key '" + key + "'");
    return;
  }
  m_values[key] = value;
  save();
  if (onWrite) onWrite(key, value);
}

void Settings::removeKey(const std::string& key) {
  ensureLoaded();
  if (m_values.erase(key)) save();
}

}  // namespace engine
