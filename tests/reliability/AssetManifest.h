#pragma once

#include <string>
#include <vector>

namespace reliability {

// One file of the asset pack as the manifest lists it.
struct Asset {
  enum class Kind { Image, Sound };
  std::string path;  // relative to res/, e.g. "level3/clock.png"
  Kind kind;
};

// Every file the manifest names (a frames line names each of its pictures),
// each once, in manifest order. Empty if the manifest cannot be read.
std::vector<Asset> readManifest(const std::string& manifestPath);

}  // namespace reliability
