#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One line of manifest.txt:
//   image  <file.png> <w> <h>
//   frames <dir> <first> <last> <w> <h>      (dir/first.png ... dir/last.png)
//   effect <file.mp3>
//   music  <file.mp3>
struct ManifestEntry {
  enum class Kind { Image, Frames, Effect, Music };
  Kind kind = Kind::Image;
  std::string name;  // file name, or the directory for frames
  int width = 0;
  int height = 0;
  int first = 0;
  int last = 0;
  int line = 0;
};

struct Manifest {
  std::vector<ManifestEntry> entries;

  // Every PNG file the manifest asks for, with its size (frames expanded).
  struct ImageFile {
    std::string path;
    int width;
    int height;
  };
  std::vector<ImageFile> imageFiles() const;
};

// Parses the text of a manifest. On a malformed line returns false and sets
// `error` to a message naming the line.
bool parseManifest(const std::string& text, Manifest& out, std::string& error);
bool loadManifest(const std::string& path, Manifest& out, std::string& error);

std::string framePath(const std::string& dir, int frame);

}  // namespace assetgen
