#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Renderer.h>
#include <engine/Texture.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Every texture alive, so a renderer going away can take its data back from
// all of them (labels own their text textures outside the cache).
std::unordered_set<Texture*>& liveTextures() {
  static auto* live = new std::unordered_set<Texture*>;
  return *live;
}

}  // namespace

Texture* Texture::makeForPath(const std::string& path, int w, int h, bool missing) {
  Texture* t = new Texture();
  liveTextures().insert(t);
  t->m_path = path;
  t->m_width = w;
  t->m_height = h;
  t->m_missing = missing;
  return t;
}

Texture::~Texture() { liveTextures().erase(this); }

void Texture::dropAllBackendData(const Renderer* maker) {
  for (Texture* t : liveTextures())
    if (t->m_backend && (!maker || t->m_backend->maker() == maker)) t->m_backend.reset();
}

bool readPngSize(const std::string& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(header, kSignature, 8) != 0) return false;
  if (std::memcmp(header + 12, "IHDR", 4) != 0) return false;
  auto be32 = [](const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  };
  const uint32_t pw = be32(header + 16), ph = be32(header + 20);
  // PNG limits dimensions to 2^31-1; zero is not a valid image either.
  if (pw == 0 || ph == 0 || pw > 0x7fffffffu || ph > 0x7fffffffu) return false;
  w = int(pw);
  h = int(ph);
  return true;
}

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache;
  return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
  FileUtils& files = FileUtils::instance();
  const std::string full = files.fullPathForFilename(name);
  if (Texture* t = find(full)) return t;
  int w = 0, h = 0;
  bool missing = true;
  bool readable = false;
  if (pngSize(full, w, h, readable)) {
    missing = !readable;
    if (missing) {
      w = h = 0;
      if (firstReportOfBroken(full)) Log::warn("texture", "not a readable PNG: " + full);
    }
  }
  Texture* t = Texture::makeForPath(full, w, h, missing);
  m_textures.emplace(full, t);  // the cache keeps the first reference
  if (!missing) currentRenderer().prepareTexture(*t);
  return t;
}

bool TextureCache::pngSize(const std::string& path, int& w, int& h, bool& readable) {
  struct stat file {};
  if (path.empty() || ::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  HeaderRead now;
  now.bytes = file.st_size;
  now.changedSeconds = file.st_mtim.tv_sec;
  now.changedNanoseconds = file.st_mtim.tv_nsec;
  now.inode = static_cast<long long>(file.st_ino);
  auto known = m_headers.find(path);
  if (known == m_headers.end() || known->second.bytes != now.bytes ||
      known->second.changedSeconds != now.changedSeconds ||
      known->second.changedNanoseconds != now.changedNanoseconds ||
      known->second.inode != now.inode) {
    now.readable = readPngSize(path, now.width, now.height);
    known = m_headers.insert_or_assign(path, now).first;
  }
  w = known->second.width;
  h = known->second.height;
  readable = known->second.readable;
  return true;
}

Texture* TextureCache::find(const std::string& fullPath) const {
  auto it = m_textures.find(fullPath);
  return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
  std::vector<Texture*> unused;
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second->referenceCount() == 1) {
      unused.push_back(it->second);
      it = m_textures.erase(it);
    } else {
      // Held now, perhaps only by what waits for the safe point: looked at
      // again once that has passed. The pictures held at the last purge that
      // nothing let go of since are among them already.
      if (std::find(m_heldAtPurge.begin(), m_heldAtPurge.end(), it->second) ==
          m_heldAtPurge.end()) {
        it->second->retain();
        m_heldAtPurge.push_back(it->second);
      }
      ++it;
    }
  }
  for (Texture* t : unused) t->release();
  currentRenderer().texturesPurged();
}

bool TextureCache::letGoHeldAtPurge() {
  std::vector<Texture*> held;
  held.swap(m_heldAtPurge);
  // A picture the next screen shows is held by its sprites and stays; one
  // only the old screen showed has no holder left but the cache. Pictures
  // made since the purge are not looked at: the screen being built may have
  // asked for them ahead of its sprites.
  for (Texture* t : held) {
    t->release();
    removeIfUnused(t);
  }
  return true;
}

void TextureCache::removeIfUnused(Texture* texture) {
  auto it = m_textures.find(texture->path());
  if (it == m_textures.end() || it->second != texture || texture->referenceCount() != 1) return;
  m_textures.erase(it);
  texture->release();
}

void TextureCache::removeAll() {
  std::vector<Texture*> held;
  held.swap(m_heldAtPurge);
  for (Texture* t : held) t->release();
  std::map<std::string, Texture*> all;
  all.swap(m_textures);
  for (auto& [path, t] : all) t->release();
  m_reportedBroken.clear();
}

}  // namespace engine
