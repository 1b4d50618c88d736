#pragma once

#include <string>

namespace shell {

// Points the engine's file lookup at an asset folder. The game asks for the
// search path "res", so the folder's parent becomes the resource root; a
// folder with another name is also put first among the search paths.
// False (and the reason) when the folder cannot be read.
bool useAssetFolder(const std::string& folder, std::string& resolved, std::string& why);

}  // namespace shell
