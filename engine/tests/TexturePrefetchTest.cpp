#include "EngineTestSupport.h"

#include <map>

using namespace engine;
using enginetest::EngineTest;

namespace {

// Notes which pictures it was asked to decode ahead, and to finish ahead;
// a picture is finished once asked `finishAfter` times.
class PreparingRenderer : public enginetest::RecordingRenderer {
 public:
  void prepareTexture(Texture& texture) override { prepared.push_back(texture.path()); }
  bool finishAhead(Texture& texture) override {
    finished.push_back(texture.path());
    // Counts per path, and the count includes this call: with `finishAfter` at 2 the first ask
    // returns false and the second true.
    return ++asked[texture.path()] >= finishAfter;
  }
  void keepAhead(Texture& texture) override { ++kept[texture.path()]; }
  std::vector<std::string> prepared, finished;
  std::map<std::string, int> kept;
  std::map<std::string, int> asked;
  int finishAfter = 1;
};

class TexturePrefetchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Lets the tests ask for bare names such as "a.png" while the files live in the scratch
    // folder.
    FileUtils::instance().addSearchPath(scratch().string());
    setCurrentRenderer(&renderer);
    startScene();
  }
  void TearDown() override {
    // Held pictures would otherwise stay in the singleton and count towards the next test's cache
    // and held list.
    TexturePrefetch::instance().clear();
    EngineTest::TearDown();
  }
  // The cache is keyed by the full path, not by the bare name given to `want`, so the name is
  // joined to the scratch folder first.
  bool cached(const std::string& name) const {
    return TextureCache::instance().find((scratch() / name).string()) != nullptr;
  }
  // Stops on the last frame of the delay; the first picture is warmed by the frame after it.
  static void waitOutTheDelay() { runFrames(TexturePrefetch::kDelayFrames); }
  PreparingRenderer renderer;
};

TEST_F(TexturePrefetchTest, WarmsOnePictureAFrameAfterTheDelayAndKeepsItThroughAPurge) {
  writePng("a.png", 100, 100);
  writePng("b.png", 100, 100);
  TexturePrefetch::instance().want({"a.png", "b.png"});
  waitOutTheDelay();
  EXPECT_FALSE(cached("a.png")) << "the screen just built decodes its own pictures first";
  runFrames(1);
  EXPECT_TRUE(cached("a.png"));
  EXPECT_FALSE(cached("b.png"));
  runFrames(1);
  EXPECT_TRUE(cached("b.png"));
  EXPECT_EQ(renderer.prepared, (std::vector<std::string>{(scratch() / "a.png").string(),
                                                         (scratch() / "b.png").string()}));
  // The purge drops textures nobody else uses. No node shows these two, so they survive because
  // the prefetcher holds them.
  TextureCache::instance().removeUnusedTextures();
  EXPECT_TRUE(cached("a.png") && cached("b.png")) << "a screen change keeps warmed pictures";
}

TEST_F(TexturePrefetchTest, TakesTheMostWantedPicturesThatFitTheBudget) {
  // 4 MB of pixels each.
  for (const char* name : {"first.png", "second.png", "third.png"}) writePng(name, 1024, 1024);
  writePng("small.png", 8, 8);
  // 1024 x 1024 pixels at 4 bytes each is 4 MB, so this is how many of the large pictures fit. The
  // two asserts below keep the test meaningful if the budget changes: at least one must fit, and
  // not all three.
  const std::size_t fit = TexturePrefetch::kBudgetBytes / (1024 * 1024 * 4);
  ASSERT_GE(fit, 1u);
  ASSERT_LT(fit, 3u);
  TexturePrefetch::instance().want({"first.png", "second.png", "third.png", "small.png"});
  // Ten frames past the delay are more than the four pictures need, so what is missing afterwards
  // was left out by the budget and not by lack of time.
  runFrames(TexturePrefetch::kDelayFrames + 10);
  EXPECT_EQ(TexturePrefetch::instance().held().size(), fit);
  EXPECT_TRUE(cached("first.png"));
  EXPECT_FALSE(cached("small.png")) << "a less wanted picture does not jump the queue";
}

TEST_F(TexturePrefetchTest, ANewListLetsGoOfWhatIsNoLongerWanted) {
  writePng("kept.png", 10, 10);
  writePng("dropped.png", 10, 10);
  writePng("new.png", 10, 10);
  TexturePrefetch::instance().want({"kept.png", "dropped.png"});
  runFrames(TexturePrefetch::kDelayFrames + 2);
  Texture* kept = TextureCache::instance().find((scratch() / "kept.png").string());
  ASSERT_NE(kept, nullptr);
  // Puts the new name ahead of the one already held, so the test covers a picture that moves down
  // the list as well as one that leaves it.
  TexturePrefetch::instance().want({"new.png", "kept.png"});
  EXPECT_FALSE(cached("dropped.png")) << "freed at once, not at the next purge";
  EXPECT_EQ(TextureCache::instance().find((scratch() / "kept.png").string()), kept)
      << "a picture still wanted is not made again";
  runFrames(TexturePrefetch::kDelayFrames + 2);
  EXPECT_TRUE(cached("new.png"));
  EXPECT_EQ(TexturePrefetch::instance().held().size(), 2u);
}

TEST_F(TexturePrefetchTest, FinishesOneHeldPictureAFrameUntilTheRendererHasDoneAllItCan) {
  writePng("a.png", 10, 10);
  writePng("b.png", 10, 10);
  renderer.finishAfter = 2;  // the first decode is still running when first asked
  TexturePrefetch::instance().want({"a.png", "b.png"});
  // Two frames can go to decoding and four to the asks, two for each picture, so six are enough
  // even if no frame does both.
  runFrames(TexturePrefetch::kDelayFrames + 6);
  const std::string a = (scratch() / "a.png").string(), b = (scratch() / "b.png").string();
  EXPECT_EQ(renderer.finished, (std::vector<std::string>{a, a, b, b}))
      << "one a frame, the picture asked for first before the next, none once finished";
  for (const TexturePrefetch::Held& h : TexturePrefetch::instance().held()) EXPECT_TRUE(h.finished);
  // Once finished, each is kept every frame while it is held.
  const std::map<std::string, int> before = renderer.kept;
  // `before` is a copy of the counts, so three more frames must add exactly three to each picture.
  runFrames(3);
  EXPECT_EQ(renderer.kept[a], before.at(a) + 3);
  EXPECT_EQ(renderer.kept[b], before.at(b) + 3);
  TexturePrefetch::instance().want({});
  runFrames(1);
  EXPECT_EQ(renderer.kept[a], before.at(a) + 3) << "let go, it is kept no more";
}

// A script's next screen: warmed before the list, whatever lists the screens
// shown meanwhile give, until another is expected.
TEST_F(TexturePrefetchTest, AnExpectedPictureComesFirstAndOutlivesNewLists) {
  for (const char* name : {"next.png", "listed.png", "other.png", "later.png"})
    writePng(name, 10, 10);
  TexturePrefetch& prefetch = TexturePrefetch::instance();
  prefetch.want({"listed.png"});
  // Called after `want`, so the expected picture goes first because of its kind and not because of
  // the order of the calls.
  prefetch.expect({"next.png"});
  // One frame past the delay warms a single picture, which shows which of the two was first.
  runFrames(TexturePrefetch::kDelayFrames + 1);
  EXPECT_TRUE(cached("next.png"));
  EXPECT_FALSE(cached("listed.png"));
  runFrames(1);
  EXPECT_TRUE(cached("listed.png"));
  Texture* next = TextureCache::instance().find((scratch() / "next.png").string());
  // Replaces the ordinary list alone: "listed.png" is let go at once, while the expected one
  // stays.
  prefetch.want({"other.png"});
  EXPECT_EQ(TextureCache::instance().find((scratch() / "next.png").string()), next)
      << "a new screen's list keeps the expected picture";
  EXPECT_FALSE(cached("listed.png"));
  prefetch.expect({"later.png"});
  EXPECT_FALSE(cached("next.png")) << "no longer expected, and nothing shows it";
  runFrames(TexturePrefetch::kDelayFrames + 3);
  EXPECT_TRUE(cached("later.png") && cached("other.png"));
  // An empty expectation frees "later.png" and leaves "other.png", which the last `want` still
  // covers, as the one held picture.
  prefetch.expect({});
  EXPECT_FALSE(cached("later.png"));
  EXPECT_EQ(prefetch.held().size(), 1u);
}

TEST_F(TexturePrefetchTest, MissingPicturesAreSkippedAndTheResetLetsEverythingGo) {
  std::vector<std::string> warnings;
  Log::setSink([&](LogLevel level, const std::string& tag, const std::string& text) {
    if (level == LogLevel::Warning) warnings.push_back(tag + ": " + text);
  });
  writePng("there.png", 10, 10);
  TexturePrefetch::instance().want({"gone.png", "there.png"});
  runFrames(TexturePrefetch::kDelayFrames + 2);
  // Comparing the whole list also proves that the missing file is reported once and not again on
  // the following frame.
  EXPECT_EQ(warnings, (std::vector<std::string>{"file: missing asset: gone.png"}));
  ASSERT_EQ(TexturePrefetch::instance().held().size(), 1u);
  Director::instance().reset();
  EXPECT_TRUE(TexturePrefetch::instance().held().empty());
  EXPECT_EQ(TextureCache::instance().count(), 0u);
}

}  // namespace
