#include <engine/Renderer.h>
#include <engine/Texture.h>
#include <engine/TexturePrefetch.h>

#include <algorithm>

namespace engine {

namespace {
std::size_t pixelBytes(const Texture& t) {
  return std::size_t(t.pixelsWide()) * std::size_t(t.pixelsHigh()) * 4;
}
}  // namespace

TexturePrefetch& TexturePrefetch::instance() {
  static TexturePrefetch* prefetch = new TexturePrefetch;
  return *prefetch;
}

bool TexturePrefetch::holds(const std::string& name) const {
  return std::any_of(m_held.begin(), m_held.end(), [&](const Held& h) { return h.name == name; });
}

void TexturePrefetch::want(std::vector<std::string> names) {
  m_list = std::move(names);
  restart();
}

void TexturePrefetch::expect(std::vector<std::string> names) {
  m_expected = std::move(names);
  restart();
}

void TexturePrefetch::restart() {
  std::vector<std::string> names;
  for (const std::string& name : m_expected)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  for (const std::string& name : m_list)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  // A picture wanted again is kept as it is, decoded or on its way.
  std::vector<Held> keep;
  m_bytes = 0;
  for (Held& h : m_held) {
    if (std::find(names.begin(), names.end(), h.name) != names.end()) {
      m_bytes += pixelBytes(*h.texture);
      keep.push_back(std::move(h));
    } else {
      // Freed now if nothing shows it: a picture decoded ahead and never
      // drawn takes room the decoders need for the screen being built.
      h.texture->release();
      TextureCache::instance().removeIfUnused(h.texture);
    }
  }
  m_held = std::move(keep);
  m_wanted = std::move(names);
  m_next = 0;
  m_wait = kDelayFrames;
  m_onlyKeeping = false;
}

void TexturePrefetch::keepHeld() {
  // Kept ready, however many pictures the screen shown meanwhile draws; a
  // renderer that shows nothing (--no-render) keeps nothing for a picture.
  Renderer& renderer = currentRenderer();
  if (renderer.wantsScene())
    for (Held& h : m_held)
      if (h.finished) renderer.keepAhead(*h.texture);
}

void TexturePrefetch::warm() {
  keepHeld();
  warmOne();
  m_onlyKeeping =
      m_wait == 0 && m_next >= m_wanted.size() &&
      std::all_of(m_held.begin(), m_held.end(), [](const Held& h) { return h.finished; });
}

void TexturePrefetch::warmOne() {
  if (m_wait > 0) {
    --m_wait;
    return;
  }
  // One picture finished a frame (its upload costs the frame a little), the
  // one asked for first.
  for (Held& h : m_held)
    if (!h.finished) {
      h.finished = currentRenderer().finishAhead(*h.texture);
      break;
    }
  // One picture asked for a frame: making one opens its file for its size.
  while (m_next < m_wanted.size() && holds(m_wanted[m_next])) ++m_next;
  if (m_next >= m_wanted.size()) return;
  const std::string& name = m_wanted[m_next++];
  Texture* t = TextureCache::instance().addImage(name);
  if (t->missing()) return;
  if (m_bytes + pixelBytes(*t) > kBudgetBytes) {
    m_next = m_wanted.size();  // most wanted first: the rest waits for the next list
    return;
  }
  t->retain();
  m_held.push_back({name, t});
  m_bytes += pixelBytes(*t);
}

void TexturePrefetch::clear() {
  for (Held& h : m_held) h.texture->release();
  m_held.clear();
  m_list.clear();
  m_expected.clear();
  m_wanted.clear();
  m_next = 0;
  m_bytes = 0;
  m_wait = 0;
  m_onlyKeeping = false;
}

}  // namespace engine
