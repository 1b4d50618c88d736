#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Renderer;

// What a renderer keeps for a texture it has drawn (an uploaded picture, a
// decode still running). Each renderer derives its own type and makes it; the
// texture owns it and destroys it, which frees it through the renderer's own
// code. Every texture drops its data when the current renderer changes, so no
// texture outlives the renderer that made its data.
class TextureBackendData {
 public:
  explicit TextureBackendData(const Renderer* maker) : m_maker(maker) {}
  virtual ~TextureBackendData() = default;
  TextureBackendData(const TextureBackendData&) = delete;
  TextureBackendData& operator=(const TextureBackendData&) = delete;
  const Renderer* maker() const { return m_maker; }

 private:
  const Renderer* m_maker;
};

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

  // The data `renderer` keeps for this texture, as the type it made (null if
  // it has none yet, or another renderer's data is held).
  template <class Data>
  Data* backendData(const Renderer& renderer) const {
    if (!m_backend || m_backend->maker() != &renderer) return nullptr;
    return static_cast<Data*>(m_backend.get());
  }
  bool hasBackendData() const { return m_backend != nullptr; }
  void setBackendData(std::unique_ptr<TextureBackendData> data) { m_backend = std::move(data); }
  void dropBackendData() { m_backend.reset(); }
  // Drops the data of every live texture (made by `maker`, or by any renderer
  // for nullptr): the renderer is being replaced or destroyed.
  static void dropAllBackendData(const Renderer* maker = nullptr);

  // Text textures carry their pixels in memory: RGBA rows (R, G, B, A bytes,
  // alpha not premultiplied), pixelsWide() x pixelsHigh(). Null for files.
  using Pixels = std::vector<std::uint8_t>;
  const Pixels* pixels() const { return m_pixels.get(); }
  void setPixels(Pixels pixels) { m_pixels = std::make_shared<const Pixels>(std::move(pixels)); }

  static Texture* makeForPath(const std::string& path, int w, int h, bool missing);
  ~Texture() override;

 private:
  std::string m_path;
  int m_width = 0;
  int m_height = 0;
  bool m_missing = false;
  std::unique_ptr<TextureBackendData> m_backend;
  std::shared_ptr<const Pixels> m_pixels;
};

// Textures by full path. addImage never fails: a missing file gives a texture
// flagged missing (of size 0 x 0) and one warning naming the file.
class TextureCache {
 public:
  static TextureCache& instance();
  Texture* addImage(const std::string& name);  // name goes through FileUtils
  Texture* find(const std::string& fullPath) const;
  // Frees every texture that only the cache still holds. A screen taken
  // down just before leaves its sprites and animations waiting for the
  // frame's safe point, each still holding its pictures: those pictures are
  // let go by letGoAfterSafePoint, once that point has passed, if nothing
  // else took them meanwhile.
  void removeUnusedTextures();
  // Called by the director once the frame's safe point has deleted what was
  // waiting for it (see removeUnusedTextures). True when it let pictures go,
  // which wait for the safe point in turn.
  bool letGoAfterSafePoint() { return !m_heldAtPurge.empty() && letGoHeldAtPurge(); }
  // Frees `texture` if only the cache still holds it (a picture kept past
  // the purge that would have freed it, now let go).
  void removeIfUnused(Texture* texture);
  void removeAll();
  std::size_t count() const { return m_textures.size(); }
  // True the first time a broken file is reported in this run (since the
  // last removeAll): a backend that fails to decode a picture says so once.
  bool firstReportOfBroken(const std::string& fullPath) {
    return m_reportedBroken.insert(fullPath).second;
  }

 private:
  std::map<std::string, Texture*> m_textures;
  // Pictures the last purge found still held (see removeUnusedTextures),
  // each with a reference of this list's own until the safe point.
  std::vector<Texture*> m_heldAtPurge;
  bool letGoHeldAtPurge();
  // Files already reported unreadable: a screen change frees the texture and
  // the next screen makes it again, and the player hears of the file once.
  std::set<std::string> m_reportedBroken;
  // What each file's header said, and the file as it was then (size, change
  // time, inode): every screen, and every trial of a run, makes its
  // textures again, and an unchanged file need not be opened for that.
  struct HeaderRead {
    long long bytes = 0, changedSeconds = 0, changedNanoseconds = 0, inode = 0;
    int width = 0, height = 0;
    bool readable = false;
  };
  std::unordered_map<std::string, HeaderRead> m_headers;
  // False when `path` is no regular file; else its size from the header
  // (readable false when the header is not a PNG's).
  bool pngSize(const std::string& path, int& w, int& h, bool& readable);
};

// Reads width and height from a PNG header; false if the file is not a PNG.
bool readPngSize(const std::string& path, int& w, int& h);

}  // namespace engine
