#include "SettingsFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/file.h>)
#include <sys/file.h>
#define ENGINE_HAVE_FLOCK 1
#endif

namespace fs = std::filesystem;

namespace engine::settingsfile {

namespace {

constexpr std::size_t kMaxFileSize = 1024 * 1024;
// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

bool isKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool parseValue(const std::string& text, int& out) {
  if (text.empty()) return false;
  const bool negative = text[0] == '-';
  std::size_t i = (negative || text[0] == '+') ? 1 : 0;
  if (i >= text.size() || text.size() - i > 11) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = int(v);
  return true;
}

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Holds an exclusive advisory lock on the settings' folder for its lifetime.
// The folder, not the file, is locked: the file is replaced by each write, so
// a lock on it would be a lock on an old copy.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef ENGINE_HAVE_FLOCK
    if (m_fd >= 0) {
      while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
#endif
  }
  ~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing drops the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // The rename itself is only durable once the folder is synced.
  void sync() const {
    if (m_fd >= 0) fsync(m_fd);
  }

 private:
  int m_fd = -1;
};

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

// Writes `text` to a temporary file beside `file`, synced, then renames it
// over `file`: a reader or a crash sees the old file or the new one whole.
bool replaceDurably(const std::string& file, const std::string& text, const FolderLock& folder,
                    std::string& error) {
  struct stat old {};
  const bool existed = ::stat(file.c_str(), &old) == 0;
  const std::string tmp = file + ".tmp-" + std::to_string(getpid());
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errorText(errno);
    return false;
  }
  bool ok = true;
  if (existed) {
    // The player's choice of who may read the file outlives our rewrite.
    ok = fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && (old.st_uid != geteuid() || old.st_gid != getegid()))
      (void)!fchown(fd, old.st_uid, old.st_gid);
  }
  ok = ok && writeAll(fd, text);
  ok = ok && fsync(fd) == 0;
  if (!ok) error = errorText(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errorText(errno);
  }
  if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errorText(errno);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  folder.sync();
  return true;
}

}  // namespace

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!isKeyChar(c)) return false;
  return true;
}

bool parse(const std::string& input, std::map<std::string, int>& out) {
  // Our writer never leaves an empty file behind, so one is damage.
  if (input.empty()) return false;
  if (input.find('\0') != std::string::npos) return false;
  // Text editors on some systems start the file with a byte order mark.
  const std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
  std::map<std::string, int> values;
  std::size_t start = 0;
  while (start < text.size()) {
    // "\r\n", "\n" and a lone "\r" all end a line.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = trimmed(line.substr(0, eq));
    int value = 0;
    if (!validKey(key) || !parseValue(trimmed(line.substr(eq + 1)), value)) return false;
    values[key] = value;
  }
  out = std::move(values);
  return true;
}

std::string serialise(const std::string& header, const std::map<std::string, int>& values) {
  std::string text = header + "\n";
  for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
  return text;
}

Target resolve(const std::string& path) {
  Target target;
  fs::path current(path);
  for (int hops = 0;; ++hops) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(current, ec);
    if (!fs::is_symlink(st)) break;
    if (hops == kMaxLinks) {
      target.usable = false;
      target.warning = path + " is a loop of links; settings will not be saved this run";
      return target;
    }
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) {
      target.usable = false;
      target.warning = "cannot follow the link " + path + " (" + ec.message() +
                       "); settings will not be saved this run";
      return target;
    }
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  target.file = current.lexically_normal().string();
  std::error_code ec;
  if (target.file != path && !fs::exists(fs::symlink_status(current, ec)))
    target.warning =
        path + " links to " + target.file + ", which is missing; settings will be stored there";
  return target;
}

ReadStatus read(const std::string& file, std::string& text, std::string& why) {
  text.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    why = errorText(errno);
    return ReadStatus::Unreadable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return ReadStatus::NotRegular;
  }
  if (std::size_t(st.st_size) > kMaxFileSize) {
    ::close(fd);
    return ReadStatus::TooLarge;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = errorText(errno);
      ::close(fd);
      return ReadStatus::Unreadable;
    }
    if (n == 0) break;
    text.append(buffer, std::size_t(n));
    if (text.size() > kMaxFileSize) {  // grew while we read it
      ::close(fd);
      return ReadStatus::TooLarge;
    }
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool readOnly(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(file.c_str(), W_OK) != 0;
}

std::string setAside(const std::string& file) {
  for (int n = 1; n < 10000; ++n) {
    const std::string target = file + ".corrupt-" + std::to_string(n);
    // Creating the name exclusively claims it; the rename then replaces only
    // our own empty claim, never a file set aside before.
    const int claim = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    ::close(claim);
    if (std::rename(file.c_str(), target.c_str()) == 0) return target;
    ::unlink(target.c_str());
    return {};
  }
  return {};
}

void removeDeadTemporaries(const std::string& file) {
  const fs::path p(file);
  const std::string prefix = p.filename().string() + ".tmp-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folderOf(file), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (*end != '\0' || pid <= 0 || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
  }
}

bool update(const std::string& file, const std::string& header, const Changes& changes,
            std::string& note, std::string& error) {
  std::error_code ec;
  const std::string folder = folderOf(file);
  fs::create_directories(folder, ec);
  const FolderLock lock(folder);
  if (readOnly(file)) {
    error = "it is read-only";
    return false;
  }
  std::map<std::string, int> values;
  std::string text, why;
  switch (read(file, text, why)) {
    case ReadStatus::Missing:
      break;
    case ReadStatus::Ok:
      if (parse(text, values)) break;
      [[fallthrough]];
    case ReadStatus::TooLarge: {
      // Damaged since we loaded it: kept aside like a file damaged at launch.
      values.clear();
      const std::string aside = setAside(file);
      if (aside.empty()) {
        error = "it is damaged and cannot be moved aside";
        return false;
      }
      note = file + " was damaged; moved to " + aside;
      break;
    }
    case ReadStatus::NotRegular:
    case ReadStatus::Unreadable:
      error = why;
      return false;
  }
  for (const auto& [key, value] : changes) {
    if (value)
      values[key] = *value;
    else
      values.erase(key);
  }
  return replaceDurably(file, serialise(header, values), lock, error);
}

}  // namespace engine::settingsfile
