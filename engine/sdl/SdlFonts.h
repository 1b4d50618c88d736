#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine_sdl {

// Open TrueType fonts by file and pixel size. A font name that is a .ttf path
// is opened (through the engine's search paths); any other name means the
// default font, so the game's platform font names still draw legibly.
class FontCache {
 public:
  explicit FontCache(std::string defaultFontPath);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr when neither the named nor the default font can be opened.
  TTF_Font* font(const std::string& name, int pixelSize);

 private:
  TTF_Font* open(const std::string& path, int size);
  std::string m_defaultPath;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::set<std::string> m_warned;
};

}  // namespace engine_sdl
