/*
 * Reads the line-based manifest into entries and expands them into a flat list of PNG paths.
 * loadManifest hands the whole text to parseManifest, which checks a line completely before
 * appending it, so code using parsed entries can count on positive picture sizes and ordered frame
 * ranges. Parsing stops at the first bad line, and entries accepted before it stay in out.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

std::string framePath(const std::string& dir, int frame) {
  return dir + "/" + std::to_string(frame) + ".png";
}

// Each path appears once, with the size of the entry that named it first: frames "walk" 1-3
// followed by image "walk/2.png" still gives three files.
std::vector<Manifest::ImageFile> Manifest::imageFiles() const {
  std::vector<ImageFile> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& path, int w, int h) {
    if (seen.insert(path).second) files.push_back({path, w, h});
  };
  for (const ManifestEntry& e : entries) {
    if (e.kind == ManifestEntry::Kind::Image) {
      add(e.name, e.width, e.height);
    } else if (e.kind == ManifestEntry::Kind::Frames) {
      for (int n = e.first; n <= e.last; ++n) add(framePath(e.name, n), e.width, e.height);
    }
  }
  return files;
}

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names are joined to the output folder, where a leading slash would replace that folder and ".."
// could climb out of it. The test for ".." is plain text, so "a..b.png" is refused too.
bool safeName(const std::string& s) {
  if (s.empty() || s.front() == '/' || s.find("..") != std::string::npos) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool parseManifest(const std::string& text, Manifest& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::set<std::string> names;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::string kind;
    // Blank and comment-only lines are skipped but already counted, which keeps reported line
    // numbers true to the file.
    if (!(words >> kind)) continue;
    ManifestEntry e;
    e.line = lineNo;
    bool ok = false;
    if (kind == "image") {
      e.kind = ManifestEntry::Kind::Image;
      ok = static_cast<bool>(words >> e.name >> e.width >> e.height) && endsWith(e.name, ".png") &&
           e.width > 0 && e.height > 0;
    } else if (kind == "frames") {
      e.kind = ManifestEntry::Kind::Frames;
      ok = static_cast<bool>(words >> e.name >> e.first >> e.last >> e.width >> e.height) &&
           e.first >= 0 && e.last >= e.first && e.width > 0 && e.height > 0;
    } else if (kind == "effect" || kind == "music") {
      e.kind = kind == "effect" ? ManifestEntry::Kind::Effect : ManifestEntry::Kind::Music;
      ok = static_cast<bool>(words >> e.name) && endsWith(e.name, ".mp3");
    }
    std::string extra;
    // A surplus word spoils the line: "image a.png 64 64 2" is refused.
    if (ok && (words >> extra)) ok = false;
    if (ok && !safeName(e.name)) ok = false;
    if (!ok) {
      error = "manifest line " + std::to_string(lineNo) + ": cannot read \"" + raw + "\"";
      return false;
    }
    if (!names.insert(kind + " " + e.name).second) {
      error = "manifest line " + std::to_string(lineNo) + ": " + e.name + " listed twice";
      return false;
    }
    out.entries.push_back(e);
  }
  return true;
}

bool loadManifest(const std::string& path, Manifest& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot open manifest " + path;
    return false;
  }
  std::stringstream buffer;
  // An empty file inserts nothing and leaves buffer in a failed state, but str() still returns an
  // empty text, which parses as a manifest without entries.
  buffer << file.rdbuf();
  return parseManifest(buffer.str(), out, error);
}

}  // namespace assetgen
