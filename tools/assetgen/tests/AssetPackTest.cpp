// Reads back the generated pack: every picture and sound the manifest names
// must exist, decode and have the promised size, length and loudness.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "PackFiles.h"

using packtest::manifest;
using packtest::packPath;

namespace {

using Kind = assetgen::ManifestEntry::Kind;

// A set, so repeated entries of one name count once.
std::set<std::string> namesOf(Kind kind) {
  std::set<std::string> out;
  for (const auto& e : manifest().entries)
    if (e.kind == kind) out.insert(e.name);
  return out;
}

// The list is built on the first call and kept for the whole run, so returned pointers stay valid.
// A path that is not in the manifest gives nullptr.
const assetgen::Manifest::ImageFile* findImage(const std::string& path) {
  static const auto files = manifest().imageFiles();
  for (const auto& f : files)
    if (f.path == path) return &f;
  return nullptr;
}

TEST(Manifest, NamesEverySoundAndScreenTheGameLoads) {
  // An empty manifest stops the test here, with the path in the message, instead of failing once
  // per name below.
  ASSERT_FALSE(manifest().entries.empty()) << "cannot read " << ASSETGEN_MANIFEST;
  std::set<std::string> effects = namesOf(Kind::Effect);
  for (const char* name :
       {"medaodi",    "baoza",      "beat",    "bossxiao1",   "bossxiao2", "clickbrick",
        "cudian",     "direntuodi", "girlcry", "girllost",    "iloveyou",  "jumpdoor",
        "level_fail", "level_win",  "ohno",    "opendoor",    "pengwu",    "shot",
        "tankshot",   "wantto",     "heli",    "heli_feixin", "click"})
    EXPECT_TRUE(effects.count(std::string(name) + ".mp3")) << name;
  std::set<std::string> music = namesOf(Kind::Music);
  EXPECT_TRUE(music.count("background0.mp3"));
  EXPECT_TRUE(music.count("background1.mp3"));
  for (int i = 0; i <= 21; ++i) {
    const auto* bg = findImage("background" + std::to_string(i) + ".png");
    // ASSERT rather than EXPECT, because the next lines dereference bg.
    ASSERT_NE(bg, nullptr) << i;
    EXPECT_EQ(bg->width, 960);
    EXPECT_EQ(bg->height, 640);
  }
  const auto* joystick = findImage("joystick.png");
  ASSERT_NE(joystick, nullptr);
  EXPECT_GE(joystick->width, 120);
  EXPECT_GE(joystick->height, 120);
  for (const char* name :
       {"background_start.png", "empty.png", "emptybtn_little.png", "rookwarden.png",
        "spy_walk/10.png", "level17/naqian_bei_kaiqiang/60.png"})
    EXPECT_NE(findImage(name), nullptr) << name;
}

TEST(Images, EveryImageDecodesWithAlphaAtItsManifestSize) {
  const auto files = manifest().imageFiles();
  // Without a minimum count, a manifest cut short would let the loop pass with little checked.
  ASSERT_GT(files.size(), 500u);
  for (const auto& f : files) {
    // Loaded with IMG_Load directly, so the surface keeps the file's own pixel format and the
    // alpha mask test below sees it.
    packtest::Surface raw(IMG_Load(packPath(f.path).c_str()));
    ASSERT_TRUE(raw) << f.path << ": " << IMG_GetError();
    EXPECT_EQ(raw->w, f.width) << f.path;
    EXPECT_EQ(raw->h, f.height) << f.path;
    // Sprites carry an alpha channel; opaque full-screen scenes may be plain RGB.
    bool scene = f.width == 960 && f.height == 640;
    if (!scene) {
      EXPECT_NE(raw->format->Amask, 0u) << f.path << " has no alpha channel";
    }
  }
}

// Compares each frame with the one before it, so n frames need n - 1 comparisons; the step from
// last back to first is not checked. At least 12 pixels must count as changed.
TEST(Images, ConsecutiveFramesOfEveryAnimationDiffer) {
  for (const auto& e : manifest().entries) {
    if (e.kind != Kind::Frames || e.last == e.first) continue;
    packtest::Surface prev = packtest::loadRgba(packPath(assetgen::framePath(e.name, e.first)));
    ASSERT_TRUE(prev) << e.name;
    for (int n = e.first + 1; n <= e.last; ++n) {
      packtest::Surface cur = packtest::loadRgba(packPath(assetgen::framePath(e.name, n)));
      ASSERT_TRUE(cur) << e.name << " " << n;
      long changed = packtest::countDifferentPixels(prev.get(), cur.get(), 12);
      EXPECT_GE(changed, 12) << e.name << ": frame " << n << " looks like frame " << n - 1;
      prev = std::move(cur);
    }
  }
}

TEST(Images, EmptyIsFullyTransparent) {
  packtest::Surface s = packtest::loadRgba(packPath("empty.png"));
  ASSERT_TRUE(s);
  EXPECT_GE(s->w, 256);
  EXPECT_GE(s->h, 256);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) ASSERT_EQ(packtest::alphaAt(s.get(), x, y), 0) << x << "," << y;
}

TEST(Images, BackgroundsCoverTheWholeScreen) {
  for (const auto& f : manifest().imageFiles()) {
    // Scenes are recognised by size alone, so a 960 x 640 picture in the manifest is expected to
    // be opaque.
    bool full = f.width == 960 && f.height == 640;
    if (!full) continue;
    packtest::Surface s = packtest::loadRgba(packPath(f.path));
    ASSERT_TRUE(s) << f.path;
    long holes = 0;
    // Every fourth pixel in each direction is read, 240 * 160 = 38400 per picture, so a hole
    // narrower than 4 pixels can slip between them.
    for (int y = 0; y < s->h; y += 4)
      for (int x = 0; x < s->w; x += 4) holes += packtest::alphaAt(s.get(), x, y) < 255;
    EXPECT_EQ(holes, 0) << f.path;
  }
}

TEST(Images, SlopesRiseTowardsTheirHighSide) {
  // xiepo.png rises to the right: solid under the top-right corner, clear at
  // the top left. xiepo2.png is its mirror image.
  packtest::Surface up = packtest::loadRgba(packPath("xiepo.png"));
  packtest::Surface down = packtest::loadRgba(packPath("xiepo2.png"));
  ASSERT_TRUE(up && down);
  // Probes sit a few pixels inside the edges, with y growing downwards. The width is taken from
  // the first picture and used for its mirror too, so both must be equally wide.
  int w = up->w, h = up->h;
  EXPECT_EQ(packtest::alphaAt(up.get(), 4, 4), 0);
  EXPECT_EQ(packtest::alphaAt(up.get(), w - 6, 12), 255);
  EXPECT_EQ(packtest::alphaAt(up.get(), w / 2, h - 6), 255);
  EXPECT_EQ(packtest::alphaAt(down.get(), w - 5, 4), 0);
  EXPECT_EQ(packtest::alphaAt(down.get(), 5, 12), 255);
}

// Largest magnitude over all channels; no samples gives 0, which fails the lower bound in the
// level test.
double peakOf(const packtest::Pcm& pcm) {
  float m = 0;
  for (float v : pcm.samples) m = std::max(m, std::fabs(v));
  return m;
}

TEST(Sounds, EveryEffectAndLoopDecodesAtAnEvenLevel) {
  for (const auto& e : manifest().entries) {
    if (e.kind != Kind::Effect && e.kind != Kind::Music) continue;
    packtest::Pcm pcm;
    std::string error;
    ASSERT_TRUE(packtest::decodeMp3(packPath(e.name), pcm, error)) << e.name << ": " << error;
    EXPECT_EQ(pcm.rate, 44100) << e.name;
    if (e.kind == Kind::Effect) {
      EXPECT_GE(pcm.seconds(), 0.05) << e.name;
      EXPECT_LE(pcm.seconds(), 5.0) << e.name;
    } else {
      EXPECT_GE(pcm.seconds(), 20.0) << e.name;
    }
    // Normalised to about -3 dBFS: audible, and well clear of clipping.
    double peak = peakOf(pcm);
    // MP3 coding shifts peaks a little, so a window around 0.708 is accepted instead of an exact
    // value.
    EXPECT_GT(peak, 0.5) << e.name;
    EXPECT_LT(peak, 0.9) << e.name;
  }
}

TEST(Sounds, LoopsJoinWithoutAClick) {
  // The jump from the last sample back to the first must look like any other
  // step between neighbouring samples of the loop.
  for (const char* name : {"heli.mp3", "heli_feixin.mp3", "background0.mp3", "background1.mp3"}) {
    packtest::Pcm pcm;
    std::string error;
    ASSERT_TRUE(packtest::decodeMp3(packPath(name), pcm, error)) << name << ": " << error;
    int ch = pcm.channels;
    // Samples are interleaved, so channel c of frame i sits at i * ch + c.
    std::size_t frames = pcm.samples.size() / ch;
    ASSERT_GT(frames, 1000u);
    for (int c = 0; c < ch; ++c) {
      std::vector<float> steps;
      for (std::size_t i = 1; i < frames; ++i)
        steps.push_back(std::fabs(pcm.samples[i * ch + c] - pcm.samples[(i - 1) * ch + c]));
      std::sort(steps.begin(), steps.end());
      // The 99th percentile stands for a large but ordinary step: 1001 frames give 1000 sorted
      // steps and index 990. The maximum would let one stray click excuse a bad seam.
      float typical = steps[steps.size() * 99 / 100];
      float wrap = std::fabs(pcm.samples[c] - pcm.samples[(frames - 1) * ch + c]);
      // The extra 0.001 keeps very quiet loops, whose typical step is near zero, from failing on
      // rounding.
      EXPECT_LE(wrap, typical * 1.5f + 1e-3f) << name << " channel " << c;
    }
  }
}

TEST(Generator, SecondRunWritesIdenticalBytes) {
  // Regenerate a sample of the pack (one frame set, a few pictures, an effect
  // and a music loop) into a fresh folder and compare with the build's pack.
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("assetgen_rerun_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path subset = dir / "manifest.txt";
  {
    // The inner block closes the stream, so the manifest is written out before assetgen reads it.
    std::ofstream m(subset);
    m << "frames cloud_disappear 1 13 87 78\n"
         "image background7.png 960 640\n"
         "image 1769.png 95 90\n"
         "image 857.png 361 92\n"
         "effect shot.mp3\n"
         "music background0.mp3\n";
  }
  fs::path out = dir / "res";
  // Quotes allow spaces in the paths. Only standard output is dropped, so error messages still
  // show.
  std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --manifest \"" + subset.string() +
                    "\" --out \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> files = {"background7.png", "1769.png", "857.png", "shot.mp3",
                                    "background0.mp3"};
  // The count must match the 13 frames written to the manifest above.
  for (int n = 1; n <= 13; ++n) files.push_back(assetgen::framePath("cloud_disappear", n));
  for (const std::string& f : files) {
    auto fresh = packtest::readBytes((out / f).string());
    auto built = packtest::readBytes(packPath(f));
    // Two empty results would compare equal, so emptiness is checked first.
    EXPECT_FALSE(fresh.empty()) << f;
    EXPECT_TRUE(fresh == built) << f << " differs between runs";
  }
  fs::remove_all(dir);
}

}  // namespace
