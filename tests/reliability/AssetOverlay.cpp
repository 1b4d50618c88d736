#include "AssetOverlay.h"

#include "Process.h"

namespace fs = std::filesystem;

namespace reliability {

AssetOverlay::AssetOverlay(const std::string& realRes, const std::string& dir)
    : m_real(realRes), m_dir(dir) {
  std::error_code ec;
  fs::remove_all(m_dir, ec);
  fs::create_directories(m_dir, ec);
}

bool AssetOverlay::openUp(const fs::path& real, const fs::path& here) {
  if (m_opened.count(here)) return true;
  std::error_code ec;
  // The link an earlier break left for this folder gives way to a real one.
  if (fs::is_symlink(here)) fs::remove(here, ec);
  fs::create_directory(here, ec);
  for (const auto& entry : fs::directory_iterator(real, ec)) {
    fs::create_symlink(entry.path(), here / entry.path().filename(), ec);
    if (ec) return false;
  }
  if (ec) return false;
  m_opened.insert(here);
  return true;
}

bool AssetOverlay::breakFile(const std::string& relative, const std::string* bytes) {
  fs::path real(m_real), here(m_dir);
  const fs::path file(relative);
  // Each folder on the way down is a real one holding links to its entries,
  // so the broken file's own entry can differ.
  for (const auto& part : file.parent_path()) {
    if (!openUp(real, here)) return false;
    real /= part;
    here /= part;
  }
  if (!openUp(real, here)) return false;
  here /= file.filename();
  std::error_code ec;
  fs::remove(here, ec);
  if (ec) return false;
  return bytes ? writeFile(here.string(), *bytes) : true;
}

}  // namespace reliability
