/*
 * Parses the manifest line by line into a list of assets, dropping what follows a '#' and skipping
 * lines with an unknown kind or no name.
 */
#include "AssetManifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace reliability {

std::vector<Asset> readManifest(const std::string& manifestPath) {
  std::vector<Asset> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& path, Asset::Kind kind) {
    // The first mention of a path wins: a later one is ignored even under another kind.
    if (seen.insert(path).second) out.push_back({path, kind});
  };
  std::ifstream in(manifestPath);
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string kind, name;
    if (!(words >> kind >> name)) continue;
    if (kind == "image") {
      add(name, Asset::Kind::Image);
    } else if (kind == "frames") {
      int first = 0, last = -1;
      // "walk 1 3" gives walk/1.png to walk/3.png; with no numbers, last stays -1 and nothing is
      // added.
      words >> first >> last;
      for (int n = first; n <= last; ++n)
        add(name + "/" + std::to_string(n) + ".png", Asset::Kind::Image);
    } else if (kind == "effect" || kind == "music") {
      add(name, Asset::Kind::Sound);
    }
  }
  return out;
}

}  // namespace reliability
