/*
 * Shortens the paths in music and effect events and passes other events through unchanged.
 */
#include "EventFormat.h"

namespace shell {

namespace {

std::string relativeToRes(const std::string& path, const std::string& resDir) {
  if (!resDir.empty()) {
    // The closing slash stops "/x/res" from matching "/x/res2/a.mp3".
    std::string prefix = resDir.back() == '/' ? resDir : resDir + "/";
    if (path.rfind(prefix, 0) == 0) return path.substr(prefix.size());
  }
  // The last "res/" that is a whole path component.
  for (std::size_t at = path.rfind("res/"); at != std::string::npos;
       at = at == 0 ? std::string::npos : path.rfind("res/", at - 1)) {
    // In "/a/res/hires/b.mp3" the match at 9 follows an "i" and is passed over; the one at 3
    // follows a slash and gives "hires/b.mp3".
    if (at == 0 || path[at - 1] == '/') return path.substr(at + 4);
  }
  return path;
}

}  // namespace

std::string shortenEvent(const std::string& event, const std::string& resDir) {
  for (const char* kind : {"music ", "effect "}) {
    std::string k = kind;
    if (event.rfind(k, 0) == 0) return k + relativeToRes(event.substr(k.size()), resDir);
  }
  return event;
}

std::string eventLine(std::uint64_t frame, const std::string& event, const std::string& resDir) {
  return std::to_string(frame) + " " + shortenEvent(event, resDir);
}

}  // namespace shell
