#pragma once

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

struct GenerateOptions {
  std::string outDir;
  int threads = 0;  // 0: one per hardware thread
  bool quiet = false;
};

// Writes every file the manifest names under outDir. Returns false and fills
// `errors` when any asset has no recipe or cannot be written.
bool generatePack(const Manifest& manifest, const GenerateOptions& options,
                  std::vector<std::string>& errors);

// Renders one image or frame into a file (used by the pack and by tests).
bool renderImageFile(const std::string& name, int width, int height, const Manifest& manifest,
                     const std::string& outPath, std::string& error);
bool renderSoundFile(const std::string& name, bool music, const std::string& outPath,
                     std::string& error);

}  // namespace assetgen
