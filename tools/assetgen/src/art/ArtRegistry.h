#pragma once

#include <functional>
#include <map>
#include <string>

#include "art/Canvas.h"

namespace assetgen {

// Which frame of an animation is being drawn.
struct Frame {
  int n = 1;
  int first = 1;
  int last = 1;

  int count() const { return last - first + 1; }
  int index() const { return n - first; }
  // Position in a looping animation, [0, 1): the frame after the last is the first.
  double loop() const { return count() > 0 ? static_cast<double>(index()) / count() : 0.0; }
  // Position in a one-shot animation, [0, 1]: the first frame is 0, the last 1.
  double progress() const {
    return count() > 1 ? static_cast<double>(index()) / (count() - 1) : 0.0;
  }
};

using DrawFn = std::function<void(Canvas&, const Frame&)>;

// Maps asset names to drawing recipes. A recipe is keyed either by an image
// name without ".png" ("1769", "level3/clock") or by a frame directory
// ("spy_walk"), in which case it draws frame n of that directory.
class ArtRegistry {
 public:
  struct Recipe {
    DrawFn draw;
    int first = 1;
    int last = 1;
  };

  void add(const std::string& key, DrawFn fn, int first = 1, int last = 1);
  const Recipe* find(const std::string& key) const;
  bool has(const std::string& key) const { return find(key) != nullptr; }

 private:
  std::map<std::string, Recipe> m_recipes;
};

// The pack's recipes, built once.
const ArtRegistry& artRegistry();

// Resolves an image path ("spy_walk/3.png") to a recipe and frame. `range`
// overrides the frame range when the manifest lists the directory.
bool resolveImage(const std::string& path, const ArtRegistry& reg, const ArtRegistry::Recipe*& out,
                  Frame& frame);

// Registration, one per art source file.
void registerBlocks(ArtRegistry& reg);
void registerProps(ArtRegistry& reg);
void registerDoors(ArtRegistry& reg);
void registerHero(ArtRegistry& reg);
void registerEnemies(ArtRegistry& reg);
void registerBoss(ArtRegistry& reg);
void registerWomen(ArtRegistry& reg);
void registerAnimals(ArtRegistry& reg);
void registerVehicles(ArtRegistry& reg);
void registerEffects(ArtRegistry& reg);
void registerUi(ArtRegistry& reg);
void registerBackgrounds(ArtRegistry& reg);
void registerStory(ArtRegistry& reg);

}  // namespace assetgen
