/*
 * Finds the folders and libraries the shell needs, working from the folder of the running
 * executable. The place beside the executable comes first, then the installed one, reached by a
 * relative path fixed at compile time. A path that does not exist shows up in the return values.
 */
#include "Paths.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

// Where the installed game's libraries and data are, seen from the folder of
// its executable.
#ifndef ROOKWARDEN_LIB_FROM_BIN
#define ROOKWARDEN_LIB_FROM_BIN "../lib/rookwarden"
#endif
#ifndef ROOKWARDEN_DATA_FROM_BIN
#define ROOKWARDEN_DATA_FROM_BIN "../share/rookwarden"
#endif

namespace fs = std::filesystem;

namespace shell {

std::string executableDir() {
  // The link names the binary itself, so the result does not depend on the working directory. If
  // the link cannot be read, "." stands in for the folder.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string canonicalPath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

bool isReadableDir(const std::string& path) {
  std::error_code ec;
  // Listing a folder needs read permission and opening things inside it needs search permission,
  // so both are asked for.
  return fs::is_directory(path, ec) && access(path.c_str(), R_OK | X_OK) == 0;
}

std::vector<std::string> gameLibraryCandidates(const std::string& exeDir) {
  std::vector<std::string> out = {exeDir + "/librookwarden.so"};
  std::string installed = exeDir + "/" ROOKWARDEN_LIB_FROM_BIN "/librookwarden.so";
  out.push_back(installed);
  std::string plain = exeDir + "/../lib/rookwarden/librookwarden.so";
  // With the default macro both strings are equal and the list has two entries; a third appears
  // when the build sets another library folder.
  if (plain != installed) out.push_back(plain);
  return out;
}

std::string defaultResDir(const std::string& exeDir) {
  std::string beside = exeDir + "/res";
  if (isReadableDir(beside)) return canonicalPath(beside);
  std::string shared = exeDir + "/" ROOKWARDEN_DATA_FROM_BIN "/res";
  if (isReadableDir(shared)) return canonicalPath(shared);
  // Returned as it is, because canonicalPath would turn a missing folder into an empty string.
  return beside;
}

std::string solutionsDir(const std::string& exeDir) {
  std::string beside = exeDir + "/solutions";
  if (isReadableDir(beside)) return canonicalPath(beside);
  std::string shared = exeDir + "/" ROOKWARDEN_DATA_FROM_BIN "/solutions";
  if (isReadableDir(shared)) return canonicalPath(shared);
  return beside;
}

}  // namespace shell
