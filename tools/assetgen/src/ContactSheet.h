#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

// One PNG showing every image and the first frame of every animation of a
// generated pack, each with its name underneath.
bool writeContactSheet(const Manifest& manifest, const std::string& packDir,
                       const std::string& outPath, std::string& error);

}  // namespace assetgen
