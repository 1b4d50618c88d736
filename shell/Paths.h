#pragma once

#include <string>
#include <vector>

namespace shell {

// The folder holding the running executable (from /proc/self/exe).
std::string executableDir();

// Absolute, normalised form of a path ("" if it does not exist).
std::string canonicalPath(const std::string& path);

bool isReadableDir(const std::string& path);

// Where the game library may be, in the order tried.
std::vector<std::string> gameLibraryCandidates(const std::string& exeDir);

// The asset folder when --res is not given: res beside the executable, then
// the installed share folder. Falls back to the first even if it is missing.
std::string defaultResDir(const std::string& exeDir);

// The folder of level solutions, found like the assets: beside the executable
// (the build tree links the source's folder there), then the installed share
// folder. Falls back to the first even if it is missing.
std::string solutionsDir(const std::string& exeDir);

}  // namespace shell
