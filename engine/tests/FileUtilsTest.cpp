/*
 * Checks how file names become paths and how textures follow the files behind them. Lookups go
 * through the search paths in order and are remembered; a miss is reported as a warning, which the
 * fixture collects by replacing the log sink. The texture tests use files holding only a PNG
 * header and watch which textures the cache keeps. What a purge frees depends on who still holds a
 * texture, so the order of purge, frame and release matters in them.
 */
#include "EngineTestSupport.h"

#include <chrono>
#include <filesystem>

using namespace engine;
using enginetest::EngineTest;

namespace {

class FileUtilsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Log::setSink([this](LogLevel level, const std::string& tag, const std::string& text) {
      if (level == LogLevel::Warning) warnings.push_back(tag + ": " + text);
    });
  }
  std::vector<std::string> warnings;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
  writeFile("hd/only-hd.png", "x");
  writeFile("hd/both.png", "x");
  writeFile("sd/both.png", "x");
  writeFile("sd/only-sd.png", "x");
  writeFile("sd/sub/deep.png", "x");
  writeFile("sd/folder.png/inside", "x");
  FileUtils& f = FileUtils::instance();
  f.setResourceRoot(scratch().string());
  // A relative path is taken below the resource root, and paths are tried in the order they were
  // added, so hd wins for both.png.
  f.setSearchPaths({"hd"});
  f.addSearchPath((scratch() / "sd").string());  // absolute paths are used as they are
  const std::string root = scratch().string();
  EXPECT_EQ(f.fullPathForFilename("both.png"), root + "/hd/both.png");
  EXPECT_EQ(f.fullPathForFilename("only-hd.png"), root + "/hd/only-hd.png");
  EXPECT_EQ(f.fullPathForFilename("only-sd.png"), root + "/sd/only-sd.png");
  EXPECT_EQ(f.fullPathForFilename("sub/deep.png"), root + "/sd/sub/deep.png");
  EXPECT_EQ(f.fullPathForFilename(root + "/sd/both.png"), root + "/sd/both.png");
  // Checked before the next lookup, which is a miss and adds a warning.
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(f.fullPathForFilename("folder.png"), "folder.png") << "folders are not files";
}

TEST_F(FileUtilsTest, MissingFilesAreReportedOncePerName) {
  FileUtils& f = FileUtils::instance();
  f.addSearchPath(scratch().string());
  // A miss gives back the name unchanged, so callers always get a string to go on with.
  EXPECT_EQ(f.fullPathForFilename("nope.png"), "nope.png");
  EXPECT_EQ(f.fullPathForFilename("nope.png"), "nope.png");
  EXPECT_EQ(f.fullPathForFilename("other.png"), "other.png");
  EXPECT_EQ(warnings, (std::vector<std::string>{"file: missing asset: nope.png",
                                                "file: missing asset: other.png"}));
  EXPECT_EQ(f.missingCount(), 2u);
}

TEST_F(FileUtilsTest, TexturesKnowTheirSizeOrThatTheyAreMissing) {
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("wide.png", 300, 7);
  writeFile("fake.png", "not an image at all, really");
  TextureCache& cache = TextureCache::instance();
  Texture* wide = cache.addImage("wide.png");
  EXPECT_EQ(wide->size(), Size(300, 7));
  EXPECT_FALSE(wide->missing());
  EXPECT_EQ(cache.addImage("wide.png"), wide);

  Texture* fake = cache.addImage("fake.png");
  EXPECT_TRUE(fake->missing());
  // The picture is missing, but the rectangle passed in still sets the size, so a layout built on
  // it holds.
  Sprite* ghost = Sprite::create("ghost.png", Rect(0, 0, 30, 40));
  EXPECT_TRUE(ghost->getTexture()->missing());
  EXPECT_EQ(ghost->getContentSize(), Size(30, 40)) << "the asked-for size still holds";
  EXPECT_EQ(ghost->imageName(), "ghost.png");
  // Asks for the missing picture a second time, which must not warn again.
  Sprite::create("ghost.png");
  EXPECT_EQ(warnings.size(), 2u) << "one for the fake, one for the ghost";
}

TEST_F(FileUtilsTest, ATextureMadeAgainSeesItsFileAsItIsNow) {
  // Every screen makes its textures anew; a file changed in between is read
  // again, whichever way it was changed.
  FileUtils::instance().addSearchPath(scratch().string());
  TextureCache& cache = TextureCache::instance();
  const std::string path = writePng("pic.png", 300, 7);
  EXPECT_EQ(cache.addImage("pic.png")->size(), Size(300, 7));
  // Emptying the cache first is what forces the file to be looked at again; otherwise addImage
  // would return the texture it has.
  auto remake = [&] {
    cache.removeAll();
    return cache.addImage("pic.png");
  };
  EXPECT_EQ(remake()->size(), Size(300, 7)) << "unchanged";

  // Rewritten in place at the same length, only its change time tells.
  const auto changed = std::filesystem::last_write_time(path);
  writePng("pic.png", 301, 7);
  // Set by hand because two quick writes could get the same change time, and then the new width of
  // 301 would go unnoticed.
  std::filesystem::last_write_time(path, changed + std::chrono::seconds(1));
  EXPECT_EQ(remake()->size(), Size(301, 7)) << "rewritten in place";

  // Replaced by another file with the very same change time.
  const auto before = std::filesystem::last_write_time(path);
  writePng("new.png", 302, 7);
  std::filesystem::last_write_time(scratch() / "new.png", before);
  // The new file has the same length and the same change time as the old one, so only its being a
  // different file gives it away.
  std::filesystem::rename(scratch() / "new.png", path);
  EXPECT_EQ(remake()->size(), Size(302, 7)) << "replaced";

  writeFile("pic.png", "not a picture");
  Texture* broken = remake();
  EXPECT_TRUE(broken->missing());
  EXPECT_EQ(warnings.size(), 1u);
  std::filesystem::remove(path);
  EXPECT_TRUE(remake()->missing()) << "gone";
}

TEST_F(FileUtilsTest, UnusedTexturesCanBeDropped) {
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("kept.png", 2, 2);
  writePng("dropped.png", 2, 2);
  TextureCache& cache = TextureCache::instance();
  Sprite* keeper = Sprite::create("kept.png");
  keeper->retain();
  cache.addImage("dropped.png");
  // Frees what is only waiting in the pool. After this just the cache holds dropped.png, while the
  // retain keeps the sprite and its kept.png.
  drainReleasePool();
  EXPECT_EQ(cache.count(), 2u);
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_NE(cache.find(keeper->getTexture()->path()), nullptr);
  keeper->release();
}

// A screen taken down leaves its sprites waiting for the frame's safe
// point, still holding their pictures when the purge runs: those pictures go
// once that point has passed, unless the next screen took them meanwhile.
TEST_F(FileUtilsTest, APurgedScreensPicturesGoAfterTheSafePoint) {
  FileUtils::instance().addSearchPath(scratch().string());
  for (const char* name : {"old.png", "shared.png", "ahead.png", "kept.png"}) writePng(name, 2, 2);
  TextureCache& cache = TextureCache::instance();
  Scene* screen = startScene();
  for (const char* name : {"old.png", "shared.png", "kept.png"})
    screen->addChild(Sprite::create(name));
  Sprite* keeper = Sprite::create("kept.png");  // held beyond the screen
  keeper->retain();
  runFrames(1);
  // The cache is keyed by full path, so the name is resolved first.
  const auto has = [&](const char* name) {
    return cache.find(FileUtils::instance().fullPathForFilename(name)) != nullptr;
  };

  screen->removeAllChildrenWithCleanup(true);
  // The removed sprites still hold their textures here, so the purge cannot free them yet and has
  // to finish the job at the end of the frame.
  cache.removeUnusedTextures();
  EXPECT_TRUE(has("old.png")) << "its sprite waits for the safe point";
  screen->addChild(Sprite::create("shared.png"));  // the next screen is built
  cache.addImage("ahead.png");                     // asked for ahead of its sprites
  // When the sprites go, old.png has no holder left. shared.png has a new sprite, kept.png has the
  // keeper, and ahead.png was not there when the purge was asked for.
  runFrames(1);
  EXPECT_FALSE(has("old.png"));
  EXPECT_TRUE(has("shared.png"));
  EXPECT_TRUE(has("ahead.png")) << "made after the purge";
  EXPECT_TRUE(has("kept.png"));
  EXPECT_EQ(pendingReleaseCount(), 0u) << "freed in that frame, not the next";

  keeper->release();
  runFrames(1);
  EXPECT_TRUE(has("kept.png")) << "only a purge lets pictures go";
  // Nothing waits in the pool this time, so kept.png and ahead.png go at once, while shared.png is
  // still on screen.
  cache.removeUnusedTextures();
  EXPECT_FALSE(has("kept.png"));
  EXPECT_FALSE(has("ahead.png"));
  EXPECT_TRUE(has("shared.png"));
}

TEST_F(FileUtilsTest, AResetBeforeTheSafePointLetsThePurgedPicturesGo) {
  FileUtils::instance().addSearchPath(scratch().string());
  writePng("old.png", 2, 2);
  Scene* screen = startScene();
  screen->addChild(Sprite::create("old.png"));
  runFrames(1);
  screen->removeAllChildrenWithCleanup(true);
  TextureCache::instance().removeUnusedTextures();
  // No frame runs between the purge and this, so the reset itself has to complete what the purge
  // left open.
  Director::instance().reset();
  EXPECT_EQ(TextureCache::instance().count(), 0u);
  EXPECT_EQ(pendingReleaseCount(), 0u);
}

TEST_F(FileUtilsTest, AFoundFileIsRememberedUntilTheSearchPathsChange) {
  writeFile("a/pic.png", "x");
  writeFile("b/pic.png", "x");
  FileUtils& f = FileUtils::instance();
  f.setResourceRoot(scratch().string());
  f.setSearchPaths({"a", "b"});
  const std::string root = scratch().string();
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/a/pic.png");
  std::filesystem::remove(scratch() / "a/pic.png");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/a/pic.png")
      << "the asset pack is taken not to change while the game runs";
  // Setting the same list again must not forget what was found, or the removed file would be
  // missed and b chosen.
  f.setSearchPaths({"a", "b"});
  f.setResourceRoot(root);
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/a/pic.png") << "the same places again";
  // A longer list is a different set of places even though c does not exist. The search starts
  // over and finds the copy in b.
  f.addSearchPath("c");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/b/pic.png");
  f.setSearchPaths({"a"});
  EXPECT_EQ(f.fullPathForFilename("pic.png"), "pic.png");
  // The name was reported missing just above; it is still looked for on the next call and found
  // once the file is there.
  writeFile("a/pic.png", "x");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/a/pic.png") << "a miss is not remembered";
  f.setResourceRoot(root + "/a");
  // With no search paths the root itself is searched.
  f.setSearchPaths({});
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/a/pic.png");
  EXPECT_EQ(warnings, (std::vector<std::string>{"file: missing asset: pic.png"}));
}

TEST_F(FileUtilsTest, PlacesUsedBeforeFindWhatWasFoundThere) {
  // A run of trials clears the search paths and the game adds them again.
  writeFile("res/pic.png", "x");
  writeFile("other/pic.png", "x");
  FileUtils& f = FileUtils::instance();
  const std::string root = scratch().string();
  f.setResourceRoot(root);
  f.setSearchPaths({"res"});
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/res/pic.png");
  // What was found is remembered for each list of places, so moving to another list neither uses
  // nor loses the result from res.
  f.setSearchPaths({});
  f.addSearchPath("other");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/other/pic.png")
      << "other places, looked for";
  std::filesystem::remove(scratch() / "res/pic.png");
  f.setSearchPaths({});
  f.addSearchPath("res");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/res/pic.png")
      << "found there before, and the asset pack does not change while the game runs";
  // The search path is still res, which does not exist below the new root, yet the file is found
  // in the root itself.
  f.setResourceRoot(root + "/other");
  EXPECT_EQ(f.fullPathForFilename("pic.png"), root + "/other/pic.png")
      << "another root is other places";
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
