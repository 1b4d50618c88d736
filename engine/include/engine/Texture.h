#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// An image known by path. Its pixel size is read from the file header when the
// texture is made, long before a backend decodes its pixels for drawing.
class Texture : public Ref {
 public:
  const std::string& path() const { return m_path; }
  int pixelsWide() const { return m_width; }
  int pixelsHigh() const { return m_height; }
  Size size() const { return {float(m_width), float(m_height)}; }
  // True when the file could not be found or read: backends draw a placeholder.
  bool missing() const { return m_missing; }

  // Backend-owned decoded data (for example an SDL_Texture*).
  void* backendHandle = nullptr;
  bool backendTried = false;
  // Text textures carry their pixels in memory (RGBA, premultiplied no).
  std::shared_ptr<void> backendPixels;
  // A backend's work on the texture before its first draw (a decode running
  // on another thread); dropped with the texture.
  std::shared_ptr<void> backendPrepared;

  static Texture* makeForPath(const std::string& path, int w, int h, bool missing);
  ~Texture() override;

 private:
  std::string m_path;
  int m_width = 0;
  int m_height = 0;
  bool m_missing = false;
};

// Textures by full path. addImage never fails: a missing file gives a texture
// flagged missing (of size 0 x 0) and one warning naming the file.
class TextureCache {
 public:
  static TextureCache& instance();
  Texture* addImage(const std::string& name);  // name goes through FileUtils
  Texture* find(const std::string& fullPath) const;
  // Frees every texture that only the cache still holds.
  void removeUnusedTextures();
  void removeAll();
  std::size_t count() const { return m_textures.size(); }

 private:
  std::map<std::string, Texture*> m_textures;
  // Files already reported unreadable: a screen change frees the texture and
  // the next screen makes it again, and the player hears of the file once.
  std::set<std::string> m_reportedBroken;
};

// Reads width and height from a PNG header; false if the file is not a PNG.
bool readPngSize(const std::string& path, int& w, int& h);

}  // namespace engine
