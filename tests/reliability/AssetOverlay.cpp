#include "AssetOverlay.h"

#include "Process.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace reliability {

AssetOverlay::AssetOverlay(const std::string& realRes, const std::string& dir)
    : m_real(realRes), m_dir(dir) {
  std::error_code ec;
  fs::remove_all(m_dir, ec);
  fs::create_directories(m_dir, ec);
}

bool AssetOverlay::breakFile(const std::string& relative, const std::string* bytes) {
  std::error_code ec;
  fs::path real(m_real), here(m_dir);
  // Each folder on the way down is a real one holding links to its entries,
  // so the broken file's own entry can differ.
  for (const auto& part : fs::path(relative)) {
    for (const auto& entry : fs::directory_iterator(real, ec)) {
      if (entry.path().filename() == part) continue;
      fs::create_symlink(entry.path(), here / entry.path().filename(), ec);
      if (ec) return false;
    }
    real /= part;
    here /= part;
    if (fs::is_directory(real)) fs::create_directory(here, ec);
  }
  return bytes ? writeFile(here.string(), *bytes) : true;
}

}  // namespace reliability
