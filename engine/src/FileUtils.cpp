#include <engine/FileUtils.h>
#include <engine/Log.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance() {
  static FileUtils* files = new FileUtils;
  return *files;
}

void FileUtils::addSearchPath(const std::string& path) { m_paths.push_back(path); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { m_paths = paths; }

bool FileUtils::isFileExist(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty()) return name;
  const fs::path asGiven(name);
  if (asGiven.is_absolute()) {
    if (isFileExist(name)) return name;
  } else {
    const fs::path root(m_root);
    for (const std::string& dir : m_paths) {
      fs::path base(dir);
      if (base.is_relative() && !m_root.empty()) base = root / base;
      const std::string candidate = (base / asGiven).string();
      if (isFileExist(candidate)) return candidate;
    }
    const std::string underRoot = m_root.empty() ? name : (root / asGiven).string();
    if (isFileExist(underRoot)) return underRoot;
  }
  if (m_reportedMissing.insert(name).second) Log::warn("file", "missing asset: " + name);
  return name;
}

}  // namespace engine
