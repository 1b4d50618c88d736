/*
 * Resolves asset names to files by trying the search paths in order and then the resource root,
 * and remembers each hit. Hits are kept in one table per combination of root and paths; changing
 * either only resets m_found, and the next lookup picks the matching table. Misses are searched
 * for again on each call.
 */
#include <engine/FileUtils.h>
#include <engine/Log.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

FileUtils& FileUtils::instance() {
  static FileUtils* files = new FileUtils;
  return *files;
}

void FileUtils::addSearchPath(const std::string& path) {
  m_paths.push_back(path);
  m_found = nullptr;
}

// Coming back to places used before (each replay of --trials does) finds
// what was found there without looking again.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  m_paths = paths;
  m_found = nullptr;
}

void FileUtils::setResourceRoot(const std::string& root) {
  m_root = root;
  m_found = nullptr;
}

FileUtils::Found& FileUtils::found() {
  if (!m_found) {
    std::string places = m_root;
    // The order of the paths is part of the key, because it decides which of several files with
    // the same name wins.
    for (const std::string& dir : m_paths) places += '\n' + dir;
    m_found = &m_foundByPlaces[places];
  }
  return *m_found;
}

bool FileUtils::isFileExist(const std::string& path) const {
  // With an error code, a failed check answers false instead of throwing.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty()) return name;
  Found& known = found();
  // A remembered path is returned without looking at the disk again, even if the file has gone
  // since.
  if (auto it = known.find(name); it != known.end()) return it->second;
  const std::string where = search(name);
  if (!where.empty()) return known.emplace(name, where).first->second;
  if (m_reportedMissing.insert(name).second)
    Log::warn("file", "missing asset: " + name);
  else if (Log::verbose())
    // Said once a run; the debug line tells a tool each place that asks again.
    Log::debug("file", "missing asset asked for again: " + name);
  return name;
}

std::string FileUtils::search(const std::string& name) const {
  const fs::path asGiven(name);
  if (asGiven.is_absolute()) return isFileExist(name) ? name : std::string();
  const fs::path root(m_root);
  for (const std::string& dir : m_paths) {
    fs::path base(dir);
    // With root "/data", path "img" and name "a.png" this tries "/data/img/a.png"; an absolute
    // search path ignores the root.
    if (base.is_relative() && !m_root.empty()) base = root / base;
    const std::string candidate = (base / asGiven).string();
    if (isFileExist(candidate)) return candidate;
  }
  const std::string underRoot = m_root.empty() ? name : (root / asGiven).string();
  return isFileExist(underRoot) ? underRoot : std::string();
}

}  // namespace engine
