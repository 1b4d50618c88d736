#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Ordered search paths for assets. fullPathForFilename returns the path in
// the first search path where the file exists; a missing file is reported
// once (a warning naming it) and the name comes back unchanged. A file once
// found is remembered (an asset pack does not change while the game runs):
// pictures are looked up every time an animation starts, and each look-up
// would otherwise ask the file system about every search path again.
class FileUtils {
 public:
  static FileUtils& instance();
  void addSearchPath(const std::string& path);  // appended after existing ones
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return m_paths; }
  // Relative search paths are taken relative to this root (default: cwd).
  void setResourceRoot(const std::string& root);
  const std::string& getResourceRoot() const { return m_root; }
  std::string fullPathForFilename(const std::string& name);
  bool isFileExist(const std::string& path) const;
  std::size_t missingCount() const { return m_reportedMissing.size(); }
  // True when a lookup of `name` already warned that it is missing, so the
  // code that wanted the file need not say so again.
  bool reportedMissing(const std::string& name) const { return m_reportedMissing.count(name) != 0; }
  void clearMissingReports() { m_reportedMissing.clear(); }

 private:
  // Where `name` is now, or "" when nowhere.
  std::string search(const std::string& name) const;
  using Found = std::unordered_map<std::string, std::string>;  // name -> where it was found
  // What was found with the current root and search paths.
  Found& found();
  std::vector<std::string> m_paths;
  std::string m_root;
  std::set<std::string> m_reportedMissing;
  // Each set of places keeps what was found there: a run of trials sets them
  // anew for every trial, and would otherwise look for every file again.
  std::map<std::string, Found> m_foundByPlaces;
  Found* m_found = nullptr;  // the current places' entry, once looked up
};

}  // namespace engine
