#pragma once

#include <string>

namespace assetgen {

// The icon sizes a desktop's icon theme looks for (hicolor), in pixels, below
// the pack's own 256-pixel icon, which is installed as it is.
inline constexpr int kAppIconSizes[] = {48, 64, 128};

// Writes the pack's application icon scaled to every theme size, laid out as
// an icon theme folder: outDir/<N>x<N>/apps/<name>.png.
bool writeAppIconSizes(const std::string& iconPng, const std::string& name,
                       const std::string& outDir, std::string& error);

}  // namespace assetgen
