#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// Ordered search paths for assets. fullPathForFilename returns the path in
// the first search path where the file exists; a missing file is reported
// once (a warning naming it) and the name comes back unchanged.
class FileUtils {
 public:
  static FileUtils& instance();
  void addSearchPath(const std::string& path);  // appended after existing ones
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return m_paths; }
  // Relative search paths are taken relative to this root (default: cwd).
  void setResourceRoot(const std::string& root) { m_root = root; }
  const std::string& getResourceRoot() const { return m_root; }
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& path) const;
  std::size_t missingCount() const { return m_reportedMissing.size(); }
  // True when a lookup of `name` already warned that it is missing, so the
  // code that wanted the file need not say so again.
  bool reportedMissing(const std::string& name) const { return m_reportedMissing.count(name) != 0; }
  void clearMissingReports() { m_reportedMissing.clear(); }

 private:
  std::vector<std::string> m_paths;
  std::string m_root;
  std::set<std::string> m_reportedMissing;
};

}  // namespace engine
