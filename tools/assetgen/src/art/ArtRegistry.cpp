/*
 * Keeps the table from asset names to drawing recipes and resolves image paths against it.
 * artRegistry fills the table on its first call by running the register functions, then hands out
 * the same const object. resolveImage tries the full name before reading the last part as a frame
 * number, so a recipe for "walk/3" wins over directory "walk".
 */
#include "art/ArtRegistry.h"

#include <cctype>

namespace assetgen {

// Adding a key again replaces its earlier recipe.
void ArtRegistry::add(const std::string& key, DrawFn fn, int first, int last) {
  m_recipes[key] = Recipe{std::move(fn), first, last};
}

const ArtRegistry::Recipe* ArtRegistry::find(const std::string& key) const {
  auto it = m_recipes.find(key);
  return it == m_recipes.end() ? nullptr : &it->second;
}

const ArtRegistry& artRegistry() {
  // C++ runs this initialiser once, even if several threads arrive together.
  static const ArtRegistry reg = [] {
    ArtRegistry r;
    registerBlocks(r);
    registerProps(r);
    registerDoors(r);
    registerHero(r);
    registerEnemies(r);
    registerBoss(r);
    registerWomen(r);
    registerAnimals(r);
    registerVehicles(r);
    registerEffects(r);
    registerUi(r);
    registerBackgrounds(r);
    registerStory(r);
    return r;
  }();
  return reg;
}

bool resolveImage(const std::string& path, const ArtRegistry& reg, const ArtRegistry::Recipe*& out,
                  Frame& frame) {
  // Five characters is the shortest name: one plus ".png".
  if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0) return false;
  std::string stem = path.substr(0, path.size() - 4);
  if (const ArtRegistry::Recipe* r = reg.find(stem)) {
    out = r;
    frame = Frame{r->first, r->first, r->last};
    return true;
  }
  std::size_t slash = stem.rfind('/');
  if (slash == std::string::npos) return false;
  std::string dir = stem.substr(0, slash);
  std::string num = stem.substr(slash + 1);
  if (num.empty()) return false;
  for (char ch : num)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  const ArtRegistry::Recipe* r = reg.find(dir);
  if (!r) return false;
  out = r;
  frame = Frame{std::stoi(num), r->first, r->last};
  return true;
}

}  // namespace assetgen
