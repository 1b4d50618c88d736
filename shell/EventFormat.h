#pragma once

#include <cstdint>
#include <string>

namespace shell {

// Sound events name files relative to the asset folder, so logs are the same
// wherever the game is installed: "effect /opt/x/res/level2/a.mp3" becomes
// "effect level2/a.mp3". `resDir` is the asset folder in use ("" if unknown);
// failing that, everything up to the last "res/" component goes.
std::string shortenEvent(const std::string& event, const std::string& resDir);

// One --log-events line (without the newline): "<frame> <event>".
std::string eventLine(std::uint64_t frame, const std::string& event, const std::string& resDir);

}  // namespace shell
