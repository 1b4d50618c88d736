/*
 * Turns a font name and pixel size into an open font, falling back to the default file, and keeps
 * one handle per path and size. The cache owns the handles and closes them when destroyed, so none
 * may be used after that.
 */
#include "SdlFonts.h"

#include <engine/FileUtils.h>
#include <engine/Log.h>
#include "SdlMediaFunctions.h"

#include <cctype>

namespace engine_sdl {

namespace {

bool endsWithTtf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  // The cast matters: tolower is undefined for a negative char, as in UTF-8 names.
  for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".ttf";
}

}  // namespace

FontCache::FontCache(std::string defaultFontPath) : m_defaultPath(std::move(defaultFontPath)) {}

FontCache::~FontCache() {
  for (auto& [key, font] : m_fonts)
    if (font) media().TTF_CloseFont(font);
}

TTF_Font* FontCache::open(const std::string& path, int size) {
  auto key = std::make_pair(path, size);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  TTF_Font* font = media().TTF_OpenFont(path.c_str(), size);
  // insert() succeeds once per path, so a second failing size stays quiet.
  if (!font && m_warned.insert(path).second)
    engine::Log::warn("sdl", "cannot open font " + path + ": " + TTF_GetError());
  m_fonts[key] = font;  // failures are remembered too, so we try each file once
  return font;
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  if (endsWithTtf(name)) {
    auto& files = engine::FileUtils::instance();
    std::string path = name;
    if (!files.isFileExist(path)) path = files.fullPathForFilename(name);
    if (files.isFileExist(path))
      if (TTF_Font* f = open(path, pixelSize)) return f;
  }
  // Still null if the default cannot be opened either.
  return open(m_defaultPath, pixelSize);
}

}  // namespace engine_sdl
