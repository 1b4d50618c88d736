/*
 * Checks an asset folder and points the engine's file lookup at it, writing `resolved` only on
 * success and `why` only on failure.
 */
#include "Resources.h"

#include "Paths.h"

#include <engine/FileUtils.h>

#include <filesystem>

namespace shell {

bool useAssetFolder(const std::string& folder, std::string& resolved, std::string& why) {
  if (!isReadableDir(folder)) {
    why = folder + " is not a readable folder";
    return false;
  }
  // The canonical form has no trailing slash, so "x/res/" still has the file name "res" below.
  resolved = canonicalPath(folder);
  std::filesystem::path p(resolved);
  auto& files = engine::FileUtils::instance();
  files.setResourceRoot(p.parent_path().string());
  if (p.filename() != "res") {
    files.setResourceRoot(resolved);
    files.addSearchPath(resolved);
  }
  return true;
}

}  // namespace shell
