#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace reliability {

// A stand-in asset folder for one run with some files broken: symbolic links
// to everything in the real folder, except along each broken file's path,
// where the folders are real and the file itself is left out or replaced.
// Making it costs a few dozen links instead of a copy of the whole pack.
class AssetOverlay {
 public:
  // Removes any earlier overlay at `dir`.
  AssetOverlay(const std::string& realRes, const std::string& dir);
  // The file is left out (bytes == nullptr) or written with the given bytes.
  // Several files may be broken in one overlay.
  bool breakFile(const std::string& relative, const std::string* bytes);
  const std::string& dir() const { return m_dir; }

 private:
  // Makes `here` a real folder of links to the entries of `real` (once).
  bool openUp(const std::filesystem::path& real, const std::filesystem::path& here);

  std::string m_real;
  std::string m_dir;
  std::set<std::filesystem::path> m_opened;
};

}  // namespace reliability
