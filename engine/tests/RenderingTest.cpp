/*
 * Checks what reaches the renderer when the director draws a scene: quad corners in frame pixels,
 * source rectangles, colours, rasterised text and per-texture backend data. A recording renderer
 * stands in for the real one and is installed as the current renderer before each test; a test
 * builds nodes, calls render() or runs frames, then reads the recorded quads and texts. The
 * current renderer is global state, so tests that swap it also check what labels and textures do
 * on the change. The last test covers drawing on demand, where a frame is drawn only for pictures
 * the renderer has not seen.
 */
#include "EngineTestSupport.h"

#include <set>

using namespace engine;
using enginetest::EngineTest;
using enginetest::RecordingRenderer;

namespace {

class RenderingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Installed before the scene exists, so that labels and textures made by the tests are
    // measured and owned by this renderer from the start.
    setCurrentRenderer(&renderer);
    FileUtils::instance().addSearchPath(scratch().string());
    writePng("sheet.png", 90, 60);
    scene = startScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The renderer is a member and dies with the fixture, so the global pointer to it has to be
    // cleared first.
    setCurrentRenderer(nullptr);
  }
  RecordingRenderer renderer;
  Scene* scene = nullptr;
};

void expectVecNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
}

TEST_F(RenderingTest, SpriteQuadLandsInFramePixels) {
  Director::instance().getOpenGLView()->setFrameSize({1920, 1080});  // scale 1.6875, x offset 150
  Sprite* s = Sprite::create("sheet.png", Rect(30, 0, 40, 20));
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 100);
  s->setColor({10, 20, 30});
  s->setOpacity(77);
  scene->addChild(s);
  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 1u);
  const QuadCommand& q = renderer.quads[0];
  EXPECT_EQ(renderer.frameW, 1920);
  EXPECT_EQ(q.source, Rect(30, 0, 40, 20));
  EXPECT_EQ(q.color, (Color4B{10, 20, 30, 77}));
  // Design y points up and pixel y down. The sprite's top edge is at design y 100 + 20 = 120,
  // which becomes (640 - 120) * 1.6875 = 877.5 pixels; its left edge becomes 150 + 100 * 1.6875 =
  // 318.75.
  const float k = 1.6875f;
  expectVecNear(q.corners[0], {150 + 100 * k, (640 - 120) * k});  // top left
  expectVecNear(q.corners[1], {150 + 140 * k, (640 - 120) * k});
  expectVecNear(q.corners[2], {150 + 140 * k, (640 - 100) * k});
  expectVecNear(q.corners[3], {150 + 100 * k, (640 - 100) * k});
}

TEST_F(RenderingTest, NineSliceDrawsNineQuadsOnlyWhenStretched) {
  NineSliceSprite* n = NineSliceSprite::create("sheet.png");
  EXPECT_EQ(n->getContentSize(), n->getOriginalSize());
  n->setAnchorPoint({0, 0});
  scene->addChild(n);
  Director::instance().render();
  EXPECT_EQ(renderer.quads.size(), 1u);

  // The 90x60 picture is cut into thirds of 30x20. Quads come row by row from the top left, so
  // index 0 is the top left corner, 4 the centre and 8 the bottom right.
  n->setContentSize({300, 100});
  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 9u);
  // Corners keep their 30x20 size; the centre takes the rest.
  const QuadCommand& topLeft = renderer.quads[0];
  EXPECT_EQ(topLeft.source, Rect(0, 0, 30, 20));
  expectVecNear(topLeft.corners[0], {0, 540});
  expectVecNear(topLeft.corners[2], {30, 560});
  const QuadCommand& centre = renderer.quads[4];
  EXPECT_EQ(centre.source, Rect(30, 20, 30, 20));
  // The centre is 300 - 2 * 30 = 240 wide and 100 - 2 * 20 = 60 high. The sprite's top is at pixel
  // y 640 - 100 = 540, so the centre starts 20 below it, at 560.
  expectVecNear(centre.corners[0], {30, 560});
  expectVecNear(centre.corners[2], {270, 620});
  const QuadCommand& bottomRight = renderer.quads[8];
  EXPECT_EQ(bottomRight.source, Rect(60, 40, 30, 20));
  expectVecNear(bottomRight.corners[2], {300, 640});
}

TEST_F(RenderingTest, HighlightedButtonDarkensItsBackground) {
  ControlButton* b = ControlButton::create(NineSliceSprite::create("sheet.png"));
  b->setPreferredSize({120, 30});
  // The picture is 90x60 and the preferred size 120x30, so the width comes from the preferred size
  // and the height from the picture.
  EXPECT_EQ(b->getContentSize(), Size(120, 60)) << "the larger of each side";
  scene->addChild(b);
  b->setHighlighted(true);
  Director::instance().render();
  ASSERT_FALSE(renderer.quads.empty());
  EXPECT_EQ(renderer.quads[0].color, (Color4B{180, 180, 180, 255}));
  b->setHighlighted(false);
  b->setOpacity(51);
  Director::instance().render();
  EXPECT_EQ(renderer.quads[0].color, (Color4B{255, 255, 255, 51})) << "cascades to the parts";
}

TEST_F(RenderingTest, ButtonFittedToItsTitle) {
  Label* title = Label::createWithTTF("Play", "", 20);  // 40 x 20 from the test renderer
  ControlButton* b = ControlButton::create(title, NineSliceSprite::create("sheet.png"));
  // Without fitting, the 90x60 background is larger than the 40x20 title and decides the size.
  EXPECT_EQ(b->getContentSize(), Size(90, 60));
  b->setAdjustBackgroundImage(true);
  // Fitting makes the background follow the title plus a margin: 40 + 24 by 20 + 12. It may shrink
  // below the picture's own size.
  EXPECT_EQ(b->getContentSize(), Size(64, 32));
  EXPECT_EQ(b->getBackgroundSprite()->getContentSize(), Size(64, 32));
  EXPECT_EQ(b->text(), "Play");
  EXPECT_EQ(b->imageName(), "sheet.png");
}

TEST_F(RenderingTest, LabelsRasteriseThroughTheCurrentRenderer) {
  Label* l = Label::createWithTTF("abc", "", 20);
  EXPECT_EQ(l->getContentSize(), Size(30, 20));
  l->setString("abcdef");
  EXPECT_EQ(l->getContentSize(), Size(60, 20));
  // Each entry is one rasterisation, so this also shows that setString() redoes the text at once
  // and that nothing else does.
  EXPECT_EQ(renderer.texts, (std::vector<std::string>{"abc", "abcdef"}));
  l->setTextColor({1, 2, 3});
  scene->addChild(l);
  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_EQ(renderer.quads[0].color, (Color4B{1, 2, 3, 255}));

  Label* fixed = Label::createWithTTF("abc", "", 20, Size(100, 50));
  EXPECT_EQ(fixed->getContentSize(), Size(100, 50));
}

TEST_F(RenderingTest, LabelsSurviveARendererChange) {
  setCurrentRenderer(nullptr);
  Label* l = Label::createWithTTF("hello", "", 20);
  EXPECT_EQ(l->getContentSize(), Size(55, 24)) << "the null renderer's estimate";
  scene->addChild(l);
  // The label now holds a texture from the previous renderer. The next render() has to notice
  // this, rasterise again and take the new renderer's measurements as its size.
  setCurrentRenderer(&renderer);
  Director::instance().render();
  EXPECT_EQ(renderer.texts, (std::vector<std::string>{"hello"}));
  EXPECT_EQ(l->getContentSize(), Size(50, 20));
  Director::instance().render();
  EXPECT_EQ(renderer.texts.size(), 1u) << "no redo without a change";
}

TEST_F(RenderingTest, TextIsRasterisedForTheFramesPixelScale) {
  Label* l = Label::createWithTTF("hello", "", 20);
  scene->addChild(l);
  const Size designSize = l->getContentSize();
  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_EQ(renderer.quads[0].texture->pixelsHigh(), 20) << "design size: drawn as rasterised";
  Director::instance().getOpenGLView()->setFrameSize({1920, 1080});  // 1.6875 pixels a point
  Director::instance().render();
  ASSERT_EQ(renderer.quads.size(), 1u);
  const QuadCommand& q = renderer.quads[0];
  // 20 * 1.6875 is 33.75 and a texture has whole rows, so it is 33 high. The quad below still
  // covers the full 33.75 pixels, because its place comes from the design size and not from the
  // texture.
  EXPECT_EQ(q.texture->pixelsHigh(), int(20 * 1.6875f)) << "rasterised for the frame";
  EXPECT_EQ(q.source.size.height, float(q.texture->pixelsHigh())) << "the whole sharp texture";
  EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 20 * 1.6875f, 1e-3) << "in the same place";
  EXPECT_EQ(l->getContentSize(), designSize) << "the layout does not change";
  Director::instance().render();
  EXPECT_EQ(renderer.texts.size(), 2u) << "rasterised once per scale";
}

// Backend data that counts its own destruction.
struct CountedData : TextureBackendData {
  // Keeps a reference to the test's counter, which must therefore outlive the texture that owns
  // this data.
  CountedData(const Renderer* maker, int& freed) : TextureBackendData(maker), freed(freed) {}
  ~CountedData() override { ++freed; }
  int& freed;
};

TEST_F(RenderingTest, BackendDataIsFreedWithItsTexture) {
  Texture* t = Texture::makeForPath("x", 1, 1, false);
  int freed = 0;
  t->setBackendData(std::make_unique<CountedData>(&renderer, freed));
  // The lookup compares the maker stored with the data against the renderer that asks, so one
  // backend cannot cast another's data to its own type.
  EXPECT_NE(t->backendData<CountedData>(renderer), nullptr);
  NullRenderer other;
  EXPECT_EQ(t->backendData<CountedData>(other), nullptr) << "another renderer's data is not ours";
  t->release();
  drainReleasePool();
  EXPECT_EQ(freed, 1);
}

TEST_F(RenderingTest, ChangingTheRendererDropsEveryTexturesData) {
  Texture* cached = Texture::makeForPath("a", 1, 1, false);
  Texture* other = Texture::makeForPath("b", 1, 1, false);
  int freed = 0;
  cached->setBackendData(std::make_unique<CountedData>(&renderer, freed));
  other->setBackendData(std::make_unique<CountedData>(&renderer, freed));
  // Both textures are still held here, so the data must go because of the change itself and not
  // because a texture was deleted.
  setCurrentRenderer(nullptr);
  EXPECT_EQ(freed, 2);
  EXPECT_FALSE(cached->hasBackendData());
  EXPECT_FALSE(other->hasBackendData());
  cached->release();
  other->release();
  drainReleasePool();
  EXPECT_EQ(freed, 2) << "freed once";
}

// Remembers the pictures it has drawn, as a backend's uploads do.
class UploadingRenderer : public RecordingRenderer {
 public:
  void drawQuad(const QuadCommand& q) override {
    RecordingRenderer::drawQuad(q);
    drawn.insert(q.texture);
  }
  // Pictures are told apart by the texture's address, so two sprites that share one texture count
  // as one picture.
  bool isNewPicture(const Texture& t) const override { return !drawn.count(&t); }
  std::set<const Texture*> drawn;
};

TEST_F(RenderingTest, OnDemandDrawsEachPictureTheFrameItFirstShows) {
  UploadingRenderer uploads;
  setCurrentRenderer(&uploads);
  writePng("other.png", 10, 10);
  Director& director = Director::instance();
  director.setDrawOnDemand(true);
  director.setDrawNewPictures(true);
  scene->addChild(Sprite::create("sheet.png"));
  runFrames(3);
  EXPECT_EQ(uploads.frames, 1) << "only the frame that first showed sheet.png";
  Sprite* later = Sprite::create("other.png");
  later->setOpacity(0);  // hidden pictures are uploaded with their screen too
  scene->addChild(later);
  runFrames(3);
  EXPECT_EQ(uploads.frames, 2);
  // The recorded quads are those of the last drawn frame. The sprite with sheet.png is still in
  // the scene, yet it adds no quad because its texture was drawn before.
  ASSERT_EQ(uploads.quads.size(), 1u) << "only the new picture is drawn";
  EXPECT_EQ(uploads.quads[0].texture, later->getTexture());
  // The source rectangle differs but the texture is shared with the first sprite, and newness goes
  // by texture.
  scene->addChild(Sprite::create("sheet.png", Rect(0, 0, 5, 5)));
  runFrames(2);
  EXPECT_EQ(uploads.frames, 2) << "the same picture again is nothing new";
  director.setDrawNewPictures(false);
  writePng("third.png", 10, 10);
  scene->addChild(Sprite::create("third.png"));
  runFrames(2);
  EXPECT_EQ(uploads.frames, 2) << "plain on demand draws nothing";
  director.setDrawOnDemand(false);
  // The local renderer is about to go out of scope, so the fixture's one must be current again
  // before that.
  setCurrentRenderer(&renderer);
}

}  // namespace
