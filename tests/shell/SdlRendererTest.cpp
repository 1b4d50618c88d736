// The SDL renderer drawing into an offscreen surface: what the player sees,
// checked pixel by pixel.
#include <engine/Engine.h>
#include <engine_sdl/SdlMedia.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>

#include "AxisQuad.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <unistd.h>
#include <memory>

namespace {

namespace fs = std::filesystem;
using engine::QuadCommand;
using test_quads::quad;

constexpr Uint32 kBlack = 0x000000FF;
constexpr Uint32 kRed = 0xFF0000FF;
constexpr Uint32 kBlue = 0x0000FFFF;
constexpr Uint32 kWhite = 0xFFFFFFFF;
constexpr Uint32 kMagenta = 0xFF00FFFF;

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
    m_dir = fs::temp_directory_path() /
            ("rw-sdl-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    useFrame(960, 640);
  }
  void TearDown() override {
    engine::setCurrentRenderer(nullptr);
    engine::Director::instance().reset();
    engine::Director::instance().setOpenGLView(nullptr);
    m_renderer.reset();
    m_target.reset();
    engine_sdl::stopMedia();
    fs::remove_all(m_dir);
  }

  void useFrame(int w, int h) {
    engine::setCurrentRenderer(nullptr);
    m_renderer.reset();
    m_target = engine_sdl::SdlOffscreen::create(w, h);
    ASSERT_TRUE(m_target);
    m_renderer = std::make_unique<engine_sdl::SdlRenderer>(m_target->renderer());
    engine::setCurrentRenderer(m_renderer.get());
    auto* view = new engine::HeadlessGLView(engine::Size(float(w), float(h)));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
    engine::Director::instance().setOpenGLView(view);
  }

  // A PNG whose pixels are the given colours (0xRRGGBBAA), row by row.
  engine::Texture* image(const std::string& name, int w, int h, std::vector<Uint32> colours) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colours[std::size_t(y * w + x)];
    std::string path = (m_dir / name).string();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return engine::TextureCache::instance().addImage(path);
  }

  void drawFrame(const std::vector<QuadCommand>& quads) {
    engine::Size f = engine::Director::instance().getOpenGLView()->getFrameSize();
    m_renderer->beginFrame(int(f.width), int(f.height));
    for (const QuadCommand& q : quads) m_renderer->drawQuad(q);
    m_renderer->endFrame();
  }

  Uint32 at(int x, int y) const { return m_target->pixel(x, y); }

  fs::path m_dir;
  std::unique_ptr<engine_sdl::SdlOffscreen> m_target;
  std::unique_ptr<engine_sdl::SdlRenderer> m_renderer;
};

TEST_F(SdlRendererTest, DrawsTheSourceRectangleOverTheQuad) {
  engine::Texture* t = image("rb.png", 2, 1, {kRed, kBlue});
  drawFrame({quad(t, {0, 0, 2, 1}, 100, 100, 300, 200),    // both halves
             quad(t, {1, 0, 1, 1}, 400, 100, 500, 200)});  // the blue half only
  EXPECT_EQ(at(120, 150), kRed);
  EXPECT_EQ(at(280, 150), kBlue);
  EXPECT_EQ(at(410, 110), kBlue);
  EXPECT_EQ(at(490, 190), kBlue);
  EXPECT_EQ(at(99, 150), kBlack);
  EXPECT_EQ(at(350, 150), kBlack);
  EXPECT_EQ(at(450, 99), kBlack);
}

TEST_F(SdlRendererTest, TintAndOpacityMultiplyTheTexture) {
  engine::Texture* t = image("white.png", 1, 1, {kWhite});
  drawFrame({quad(t, {0, 0, 1, 1}, 0, 0, 100, 100, {0, 255, 0, 255}),
             quad(t, {0, 0, 1, 1}, 200, 0, 300, 100, {255, 255, 255, 128}),
             quad(t, {0, 0, 1, 1}, 400, 0, 500, 100, {255, 0, 0, 0})});
  EXPECT_EQ(at(50, 50), 0x00FF00FFu);
  Uint32 half = at(250, 50);
  for (int shift : {24, 16, 8}) EXPECT_NEAR(int((half >> shift) & 0xFF), 128, 2);
  EXPECT_EQ(at(450, 50), kBlack);  // fully transparent
}

TEST_F(SdlRendererTest, DrawsRotatedQuadsFromTheirCorners) {
  engine::Texture* t = image("white.png", 1, 1, {kWhite});
  QuadCommand q;
  q.texture = t;
  q.source = {0, 0, 1, 1};
  // A diamond: a square turned 45 degrees about (480, 320).
  q.corners[0] = {480, 220};
  q.corners[1] = {580, 320};
  q.corners[2] = {480, 420};
  q.corners[3] = {380, 320};
  drawFrame({q});
  EXPECT_EQ(at(480, 320), kWhite);
  EXPECT_EQ(at(480, 230), kWhite);
  EXPECT_EQ(at(570, 320), kWhite);
  EXPECT_EQ(at(390, 230), kBlack);  // the corners of its bounding box stay empty
  EXPECT_EQ(at(570, 410), kBlack);
}

// A square picture 200 points a side, turned about `middle` (frame pixels),
// at `scale` pixels per point, mirrored or not.
struct Turned {
  engine::Vec2 middle;
  float degrees;
  float scale = 1;
  bool mirrored = false;

  // The frame pixel of a picture point (from its middle, x to the right and
  // y down when upright).
  engine::Vec2 at(float x, float y) const {
    const float a = degrees * float(M_PI) / 180, side = mirrored ? -1.0f : 1.0f;
    return middle + engine::Vec2(side * x * std::cos(a) - y * std::sin(a),
                                 side * x * std::sin(a) + y * std::cos(a)) *
                        scale;
  }
  QuadCommand quad(engine::Texture* t, engine::Color4B color = {}) const {
    QuadCommand q;
    q.texture = t;
    q.source = {0, 0, 200, 200};
    q.corners[0] = at(-100, -100);
    q.corners[1] = at(100, -100);
    q.corners[2] = at(100, 100);
    q.corners[3] = at(-100, 100);
    q.color = color;
    return q;
  }
};

// A large picture (an aircraft) turned by a body: smooth edges, in the right
// place and the right way round, mirrored or not, at any frame scale.
struct LargeTurnCase {
  const char* name;
  int frameW, frameH;  // the design area fills it: 1 or 2 pixels per point
  bool mirrored;
};

void PrintTo(const LargeTurnCase& c, std::ostream* out) { *out << c.name; }

class SdlRendererLargeTurn : public SdlRendererTest,
                             public ::testing::WithParamInterface<LargeTurnCase> {};

TEST_P(SdlRendererLargeTurn, IsSmoothAndWhereItsCornersSay) {
  const LargeTurnCase& c = GetParam();
  useFrame(c.frameW, c.frameH);
  const float scale = float(c.frameW) / 960;
  // Red on the left, blue on the right: larger than SDL is left to turn.
  std::vector<Uint32> colours;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) colours.push_back(x < 100 ? kRed : kBlue);
  engine::Texture* t = image("big.png", 200, 200, colours);
  const Turned turn{{float(c.frameW) / 2, float(c.frameH) / 2}, 30, scale, c.mirrored};
  drawFrame({turn.quad(t)});
  auto pixel = [&](float x, float y) {
    const engine::Vec2 p = turn.at(x, y);
    return at(int(p.x), int(p.y));
  };
  EXPECT_EQ(pixel(-50, 0), kRed);
  EXPECT_EQ(pixel(50, 0), kBlue);
  EXPECT_EQ(pixel(-90, -90), kRed);
  EXPECT_EQ(pixel(90, 90), kBlue);
  EXPECT_EQ(pixel(-110, 0), kBlack);  // just off its edges
  EXPECT_EQ(pixel(0, 110), kBlack);
  EXPECT_EQ(pixel(130, -130), kBlack);  // the corner of its bounding box

  // Smooth: the edges and the seam between the halves are mixed pixels,
  // where nearest sampling draws only red, blue and black.
  int mixed = 0;
  for (int y = 0; y < c.frameH; ++y)
    for (int x = 0; x < c.frameW; ++x)
      if (Uint32 p = at(x, y); p != kRed && p != kBlue && p != kBlack) ++mixed;
  const int edgePixels = int(5 * 200 * scale);
  EXPECT_GT(mixed, edgePixels / 2);
  EXPECT_LT(mixed, edgePixels * 3);
}

INSTANTIATE_TEST_SUITE_P(Frames, SdlRendererLargeTurn,
                         ::testing::Values(LargeTurnCase{"design_size", 960, 640, false},
                                           LargeTurnCase{"mirrored", 960, 640, true},
                                           LargeTurnCase{"twice_the_pixels", 1920, 1280, false}),
                         [](const ::testing::TestParamInfo<LargeTurnCase>& info) {
                           return info.param.name;
                         });

TEST_F(SdlRendererTest, ALargeTurnedPictureKeepsItsTintAndOpacity) {
  engine::Texture* t = image("white.png", 200, 200, std::vector<Uint32>(200 * 200, kWhite));
  drawFrame({Turned{{480, 320}, 100}.quad(t, {0, 255, 0, 128})});
  const Uint32 middle = at(480, 320);
  EXPECT_NEAR(int((middle >> 24) & 0xFF), 0, 2);
  EXPECT_NEAR(int((middle >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(int((middle >> 8) & 0xFF), 0, 2);
}

// The canvas large pictures are turned on is let go once the screen that
// turned them is gone and it has lain unused a while (longer than the slide
// of a screen change); one made again draws the same pixels.
TEST_F(SdlRendererTest, TheTurningCanvasGoesWithItsScreen) {
  std::vector<Uint32> colours;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) colours.push_back(x < 100 ? kRed : kBlue);
  engine::Texture* t = image("big.png", 200, 200, colours);
  const QuadCommand turned = Turned{{480, 320}, 30}.quad(t);
  const auto frame = [&] {
    std::vector<Uint32> pixels;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 960; ++x) pixels.push_back(at(x, y));
    return pixels;
  };
  drawFrame({turned});
  const std::vector<Uint32> first = frame();
  ASSERT_GT(m_renderer->turnCanvasBytes(), 0u);
  for (int i = 0; i < 120; ++i) drawFrame({});
  EXPECT_GT(m_renderer->turnCanvasBytes(), 0u) << "kept while its screen is on";

  m_renderer->texturesPurged();                      // the next screen
  for (int i = 0; i < 30; ++i) drawFrame({turned});  // the old one under the slide
  EXPECT_GT(m_renderer->turnCanvasBytes(), 0u);
  for (int i = 0; i < 120; ++i) drawFrame({});
  EXPECT_EQ(m_renderer->turnCanvasBytes(), 0u);
  drawFrame({turned});
  EXPECT_GT(m_renderer->turnCanvasBytes(), 0u);
  EXPECT_TRUE(frame() == first);
}

TEST_F(SdlRendererTest, MissingAndBrokenImagesShowACheckerboard) {
  engine::Texture* missing = engine::Texture::makeForPath("/nowhere/gone.png", 0, 0, true);
  {
    std::ofstream broken(m_dir / "broken.png", std::ios::binary);
    // A PNG header claiming 1 x 1 pixels, then nothing that decodes.
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01";
    broken.write(header, sizeof header - 1);
    broken << "garbage";
  }
  engine::Texture* broken =
      engine::TextureCache::instance().addImage((m_dir / "broken.png").string());
  std::size_t warnings = engine::Log::warningCount();
  for (int frame = 0; frame < 3; ++frame)
    drawFrame({quad(missing, {0, 0, 0, 0}, 0, 0, 160, 160),
               quad(broken, {0, 0, 1, 1}, 400, 0, 560, 160)});
  // 8 x 8 cells of 20 pixels, magenta in the top-left one.
  EXPECT_EQ(at(10, 10), kMagenta);
  EXPECT_EQ(at(30, 10), kBlack);
  EXPECT_EQ(at(30, 30), kMagenta);
  EXPECT_EQ(at(410, 10), kMagenta);
  EXPECT_EQ(at(430, 10), kBlack);
  EXPECT_EQ(at(200, 10), kBlack);  // nothing between them
  // The broken file is named once, not every frame; the missing one was named
  // by the engine when it looked for it.
  EXPECT_EQ(engine::Log::warningCount() - warnings, 1u);
  missing->release();
}

// A 69-byte file claiming 20000 x 20000 pixels once took 1.58 GB to fail.
TEST_F(SdlRendererTest, AnImageClaimingMoreThan4096PixelsASideIsRefusedUnread) {
  {
    std::ofstream huge(m_dir / "huge.png", std::ios::binary);
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0";
    huge.write(header, sizeof header - 1);
    huge << std::string(40, '\0');
  }
  std::vector<std::string> said;
  engine::Log::setSink(
      [&](engine::LogLevel, const std::string&, const std::string& text) { said.push_back(text); });
  engine::Texture* huge = engine::TextureCache::instance().addImage((m_dir / "huge.png").string());
  for (int frame = 0; frame < 2; ++frame) drawFrame({quad(huge, {0, 0, 1, 1}, 0, 0, 160, 160)});
  engine::Log::setSink(nullptr);
  EXPECT_EQ(at(10, 10), kMagenta) << "drawn as the placeholder";
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("20000x20000 is larger than 4096x4096"), std::string::npos) << said[0];
}

TEST_F(SdlRendererTest, ShowAllBordersAreBlack) {
  useFrame(1920, 1080);  // design area 1620 x 1080, 150 px bars left and right
  engine::Texture* t = image("white.png", 1, 1, {kWhite});
  drawFrame({quad(t, {0, 0, 1, 1}, 0, 0, 1920, 1080)});
  EXPECT_EQ(at(0, 540), kBlack);
  EXPECT_EQ(at(149, 540), kBlack);
  EXPECT_EQ(at(150, 540), kWhite);
  EXPECT_EQ(at(1769, 0), kWhite);
  EXPECT_EQ(at(1770, 1079), kBlack);
  EXPECT_EQ(at(1919, 540), kBlack);
}

TEST_F(SdlRendererTest, TextIsWhiteOnTransparent) {
  engine::Texture* text = m_renderer->renderText("Mission 7", "", 32);
  ASSERT_TRUE(text);
  text->retain();
  EXPECT_GT(text->pixelsWide(), 60);
  EXPECT_GT(text->pixelsHigh(), 20);
  ASSERT_TRUE(text->pixels());
  const Uint8* px = text->pixels()->data();
  int opaque = 0, clear = 0;
  for (int i = 0; i < text->pixelsWide() * text->pixelsHigh(); ++i) {
    const Uint8* p = px + i * 4;
    if (p[3] == 255) {
      ++opaque;
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 255);
      EXPECT_EQ(p[2], 255);
    }
    if (p[3] == 0) ++clear;
  }
  EXPECT_GT(opaque, 20);
  EXPECT_GT(clear, opaque);
  // Drawn over the frame it shows up white where the glyphs are.
  drawFrame({quad(text, {0, 0, float(text->pixelsWide()), float(text->pixelsHigh())}, 0, 0,
                  float(text->pixelsWide()), float(text->pixelsHigh()))});
  int white = 0;
  for (int y = 0; y < text->pixelsHigh(); ++y)
    for (int x = 0; x < text->pixelsWide(); ++x) white += at(x, y) == kWhite;
  EXPECT_EQ(white, opaque);
  text->release();
}

TEST_F(SdlRendererTest, UnknownFontsFallBackToTheDefault) {
  engine::Texture* plain = m_renderer->renderText("Level 12", "", 24);
  engine::Texture* named = m_renderer->renderText("Level 12", "Marker Felt", 24);
  engine::Texture* path = m_renderer->renderText("Level 12", "fonts/none.ttf", 24);
  EXPECT_EQ(named->size(), plain->size());
  EXPECT_EQ(path->size(), plain->size());
  engine::Texture* bigger = m_renderer->renderText("Level 12", "", 48);
  EXPECT_GT(bigger->pixelsWide(), plain->pixelsWide());
  engine::drainReleasePool();
}

TEST_F(SdlRendererTest, EmptyTextDrawsNothing) {
  engine::Texture* empty = m_renderer->renderText("", "", 24);
  ASSERT_TRUE(empty);
  drawFrame({quad(empty, {0, 0, 10, 10}, 0, 0, 100, 100)});
  EXPECT_EQ(at(50, 50), kBlack);  // no placeholder for text
  engine::drainReleasePool();
}

TEST_F(SdlRendererTest, ScreenshotRendersTheDirectorsFrame) {
  useFrame(1920, 1080);
  auto* scene = engine::Scene::create();
  auto* sprite = engine::Sprite::create(image("red.png", 1, 1, {kRed})->path(), {0, 0, 1, 1});
  sprite->setScale(100);
  sprite->setPosition(480, 320);
  scene->addChild(sprite);
  engine::Director::instance().runWithScene(scene);
  std::string shot = (m_dir / "shot.png").string();
  ASSERT_TRUE(m_renderer->saveScreenshot(shot));
  SDL_Surface* read = IMG_Load(shot.c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->w, 1920);
  EXPECT_EQ(read->h, 1080);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA8888, 0);
  auto pixel = [&](int x, int y) {
    return static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
  };
  EXPECT_EQ(pixel(960, 540), kRed);    // design centre
  EXPECT_EQ(pixel(960, 200), kBlack);  // outside the 100-point square (168 px)
  EXPECT_EQ(pixel(10, 540), kBlack);   // border
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  EXPECT_FALSE(m_renderer->saveScreenshot((m_dir / "no/such/dir/x.png").string()));
}

TEST_F(SdlRendererTest, ADroppedUploadIsMadeAgainWhenDrawn) {
  engine::Texture* t = image("white.png", 1, 1, {kWhite});
  drawFrame({quad(t, {0, 0, 1, 1}, 0, 0, 10, 10)});
  EXPECT_TRUE(t->hasBackendData());
  t->dropBackendData();
  drawFrame({quad(t, {0, 0, 1, 1}, 0, 0, 10, 10)});  // uploaded again on demand
  EXPECT_EQ(at(5, 5), kWhite);
  EXPECT_TRUE(t->hasBackendData());
}

// Past the upload budget, the pictures drawn longest ago give their uploads
// back and are made again when drawn; one pre-scaled for a large frame comes
// back at the size it was last drawn. Nothing drawn in the frame goes.
TEST_F(SdlRendererTest, PicturesPastTheUploadBudgetAreMadeAgainAtTheSizeDrawn) {
  useFrame(1920, 1280);  // pictures are kept at twice their size
  // Decodes still running ahead would count against the budget whenever
  // they happen to finish.
  m_renderer->setDecodeAhead(false);
  engine::Texture* red = image("red.png", 100, 100, std::vector<Uint32>(100 * 100, kRed));
  engine::Texture* blue = image("blue.png", 100, 100, std::vector<Uint32>(100 * 100, kBlue));
  constexpr std::size_t kPicture = 200 * 200 * 4;
  m_renderer->setUploadBudget(kPicture + kPicture / 2);
  // Both drawn in one frame: both kept, over the budget or not.
  drawFrame(
      {quad(red, {0, 0, 100, 100}, 0, 0, 50, 50), quad(blue, {0, 0, 100, 100}, 100, 0, 300, 200)});
  EXPECT_EQ(m_renderer->uploadedBytes(), 2 * kPicture);
  drawFrame({quad(blue, {0, 0, 100, 100}, 100, 0, 300, 200)});
  EXPECT_EQ(m_renderer->uploadedBytes(), kPicture);  // red, drawn at a quarter, went
  drawFrame({quad(red, {0, 0, 100, 100}, 0, 0, 50, 50)});
  EXPECT_EQ(at(25, 25), kRed);
  EXPECT_EQ(at(49, 49), kRed);
  EXPECT_EQ(at(50, 50), kBlack);
  EXPECT_EQ(m_renderer->uploadedBytes(), kPicture + 50 * 50 * 4);  // back at the size drawn
  // Drawn larger again, it is made at full size.
  drawFrame({quad(red, {0, 0, 100, 100}, 0, 0, 200, 200)});
  EXPECT_EQ(at(199, 199), kRed);
  EXPECT_EQ(m_renderer->uploadedBytes(), kPicture);  // and blue, not drawn, went
}

// A picture decoded ahead is uploaded between frames once a worker has
// decoded it, counted in the upload budget from then on, and drawn as one
// made at its first draw.
TEST_F(SdlRendererTest, APictureFinishedAheadIsUploadedBeforeItsFirstDraw) {
  engine::Texture* red = image("red.png", 100, 100, std::vector<Uint32>(100 * 100, kRed));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!m_renderer->finishAhead(*red) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(m_renderer->uploadedBytes(), 100u * 100 * 4);
  drawFrame({quad(red, {0, 0, 100, 100}, 0, 0, 100, 100)});
  EXPECT_EQ(at(50, 50), kRed);
  EXPECT_EQ(m_renderer->uploadedBytes(), 100u * 100 * 4) << "not made a second time";
  EXPECT_TRUE(m_renderer->finishAhead(*red)) << "nothing left to do once drawn";
}

// A picture kept ahead (the next screen's) stays uploaded past the budget
// while the frames draw others; the others go instead.
TEST_F(SdlRendererTest, APictureKeptAheadOutlastsTheUploadBudget) {
  engine::Texture* next = image("next.png", 100, 100, std::vector<Uint32>(100 * 100, kRed));
  engine::Texture* blue = image("blue.png", 100, 100, std::vector<Uint32>(100 * 100, kBlue));
  // Smaller: which pictures stayed shows in the bytes kept.
  engine::Texture* white = image("white.png", 50, 50, std::vector<Uint32>(50 * 50, kWhite));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!m_renderer->finishAhead(*next) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  m_renderer->setDecodeAhead(false);
  constexpr std::size_t kPicture = 100 * 100 * 4;
  m_renderer->setUploadBudget(2 * kPicture);
  const std::vector<QuadCommand> frames = {quad(blue, {0, 0, 100, 100}, 0, 0, 100, 100),
                                           quad(white, {0, 0, 50, 50}, 0, 0, 50, 50),
                                           quad(blue, {0, 0, 100, 100}, 0, 0, 100, 100)};
  for (const QuadCommand& shown : frames) {
    m_renderer->keepAhead(*next);
    drawFrame({shown});
  }
  EXPECT_EQ(m_renderer->uploadedBytes(), 2 * kPicture) << "the next picture and blue; white went";
  const std::size_t before = m_renderer->uploadedBytes();
  drawFrame({quad(next, {0, 0, 100, 100}, 0, 0, 100, 100)});
  EXPECT_EQ(at(50, 50), kRed);
  EXPECT_EQ(m_renderer->uploadedBytes(), before) << "drawn from its upload, not made again";
}

// At the file's own size a picture that went comes back the same.
TEST_F(SdlRendererTest, APictureAtItsOwnSizeComesBackTheSame) {
  m_renderer->setDecodeAhead(false);
  engine::Texture* red = image("red.png", 100, 100, std::vector<Uint32>(100 * 100, kRed));
  engine::Texture* blue = image("blue.png", 100, 100, std::vector<Uint32>(100 * 100, kBlue));
  m_renderer->setUploadBudget(100 * 100 * 4);
  drawFrame({quad(red, {0, 0, 100, 100}, 0, 0, 50, 50)});
  drawFrame({quad(blue, {0, 0, 100, 100}, 100, 0, 200, 100)});  // red goes
  drawFrame({quad(red, {0, 0, 100, 100}, 0, 0, 50, 50)});
  EXPECT_EQ(m_renderer->uploadedBytes(), 100u * 100 * 4);  // at full size; blue went
}

// A frame handing over exactly the quads of the one before is left on the
// target as it is: nothing is drawn again. Any difference, or anything that
// may have changed the target's pixels since, has the frame drawn in full.
TEST_F(SdlRendererTest, OnlyAFrameRepeatingTheLastOneIsLeftUndrawn) {
  m_renderer->setDecodeAhead(false);
  engine::Texture* red = image("red.png", 1, 1, {kRed});
  engine::Texture* blue = image("blue.png", 1, 1, {kBlue});
  const std::vector<QuadCommand> still = {quad(red, {0, 0, 1, 1}, 0, 0, 10, 10),
                                          quad(blue, {0, 0, 1, 1}, 20, 0, 30, 10)};
  struct Case {
    const char* what;
    std::function<std::vector<QuadCommand>()> next;  // may also act on the renderer
    bool drawn;
    Uint32 at15, at25;  // what the frame then shows at (15, 5) and (25, 5)
  };
  const std::vector<Case> cases = {
      {"the same quads", [&] { return still; }, false, kBlack, kBlue},
      {"a quad moved",
       [&] {
         std::vector<QuadCommand> q = still;
         q[1] = quad(blue, {0, 0, 1, 1}, 10, 0, 20, 10);
         return q;
       },
       true, kBlue, kBlack},
      {"a quad tinted",
       [&] {
         std::vector<QuadCommand> q = still;
         q[1].color = {255, 0, 0, 255};
         return q;
       },
       true, kBlack, kBlack},
      {"a quad fewer", [&] { return std::vector<QuadCommand>{still[0]}; }, true, kBlack, kBlack},
      {"a quad more",
       [&] {
         std::vector<QuadCommand> q = still;
         q.push_back(quad(red, {0, 0, 1, 1}, 10, 0, 20, 10));
         return q;
       },
       true, kRed, kBlue},
      {"a picture made again",
       [&] {
         blue->dropBackendData();
         return still;
       },
       true, kBlack, kBlue},
      {"the target maybe lost",
       [&] {
         m_renderer->redrawNextFrame();
         return still;
       },
       true, kBlack, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawFrame(still);
    const long before = m_renderer->quadsDrawn();
    drawFrame(c.next());
    EXPECT_EQ(m_renderer->quadsDrawn() > before, c.drawn);
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(15, 5), c.at15);
    EXPECT_EQ(at(25, 5), c.at25);
  }
}

// Drawn over by hand (the pause overlay's dimming), a frame is not the one
// its quads make: the next frame with the same quads is drawn again.
TEST_F(SdlRendererTest, AFrameDrawnOverByHandIsNotTakenForARepeat) {
  engine::Texture* red = image("red.png", 1, 1, {kRed});
  const std::vector<QuadCommand> still = {quad(red, {0, 0, 1, 1}, 0, 0, 10, 10)};
  drawFrame(still);
  m_renderer->beginFrame(960, 640);
  for (const QuadCommand& q : still) m_renderer->drawQuad(q);
  m_renderer->finishQuads();
  SDL_SetRenderDrawColor(m_renderer->sdlRenderer(), 0, 0, 255, 255);
  SDL_RenderFillRect(m_renderer->sdlRenderer(), nullptr);
  m_renderer->endFrame();
  EXPECT_EQ(at(5, 5), kBlue);
  drawFrame(still);
  EXPECT_EQ(at(5, 5), kRed);
  EXPECT_EQ(at(50, 50), kBlack);
}

// A frame of another size (a resized window) is drawn in full.
TEST_F(SdlRendererTest, AFrameOfAnotherSizeIsDrawn) {
  engine::Texture* red = image("red.png", 1, 1, {kRed});
  const std::vector<QuadCommand> still = {quad(red, {0, 0, 1, 1}, 0, 0, 10, 10)};
  drawFrame(still);
  drawFrame(still);
  const long before = m_renderer->quadsDrawn();
  m_renderer->beginFrame(800, 600);
  for (const QuadCommand& q : still) m_renderer->drawQuad(q);
  m_renderer->endFrame();
  EXPECT_GT(m_renderer->quadsDrawn(), before);
}

// Tinted or faded text (a label's outline stamps) is blended into the
// target's pixels by the renderer itself: the frame must come out exactly as
// SDL draws it, in every target layout the game draws into, wherever the
// quad lands (half pixels, over the edges, scaled, where SDL takes over).
TEST_F(SdlRendererTest, TintedTextBlendedByHandMatchesSdlBitForBit) {
  std::mt19937 random(7);
  auto byte = [&] { return Uint8(random() % 256); };
  auto pixels = [&](int w, int h, bool clearEdges) {
    engine::Texture::Pixels p(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) {
      for (int k = 0; k < 4; ++k) p[i + k] = byte();
      // Glyphs are mostly clear or solid.
      if (clearEdges && random() % 3 == 0) p[i + 3] = random() % 2 ? 0 : 255;
    }
    return p;
  };
  auto textTexture = [&](const std::string& name, int w, int h, bool clearEdges) {
    engine::Texture* t = engine::Texture::makeForPath("<text:" + name + ">", w, h, false);
    t->setPixels(pixels(w, h, clearEdges));
    t->retain();
    return t;
  };
  engine::Texture* backdrop = textTexture("backdrop", 960, 640, false);
  std::vector<engine::Texture*> texts;
  for (int i = 0; i < 6; ++i) {
    std::string name = "t";
    name += std::to_string(i);
    texts.push_back(textTexture(name, 20 + int(random() % 90), 10 + int(random() % 40), true));
  }
  std::vector<QuadCommand> quads = {quad(backdrop, {0, 0, 960, 640}, 0, 0, 960, 640)};
  for (int i = 0; i < 400; ++i) {
    engine::Texture* t = texts[std::size_t(i) % texts.size()];
    const float w = float(t->pixelsWide()), h = float(t->pixelsHigh());
    const float x = float(int(random() % 1100) - 70) + float(random() % 8) / 8;
    const float y = float(int(random() % 760) - 60) + float(random() % 8) / 8;
    // Mostly at its own size; now and then a fraction larger (a scaled copy).
    const float grow = random() % 5 == 0 ? float(random() % 5) / 4 : 0;
    const Uint8 alpha = random() % 3 == 0 ? Uint8(1 + random() % 254) : 255;
    const engine::Color4B tint = random() % 4 == 0 ? engine::Color4B{255, 255, 255, alpha}
                                                   : engine::Color4B{byte(), byte(), byte(), alpha};
    // A part of the picture now and then, as a sprite sheet's frame.
    const engine::Rect source =
        random() % 4 == 0 ? engine::Rect(1, 1, w - 2, h - 2) : engine::Rect(0, 0, w, h);
    quads.push_back(
        quad(t, source, x, y, x + source.size.width + grow, y + source.size.height + grow, tint));
  }
  for (Uint32 layout :
       {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(layout));
    std::vector<std::vector<Uint8>> frames;
    for (bool byHand : {true, false}) {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, layout);
      ASSERT_TRUE(target);
      SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
      ASSERT_TRUE(sdl);
      {
        engine_sdl::SdlRenderer renderer(sdl);
        if (byHand) renderer.drawsInto(target);
        engine::setCurrentRenderer(&renderer);
        renderer.beginFrame(960, 640);
        for (const QuadCommand& q : quads) renderer.drawQuad(q);
        renderer.endFrame();
        engine::setCurrentRenderer(nullptr);
      }
      const Uint8* p = static_cast<const Uint8*>(target->pixels);
      frames.emplace_back(p, p + std::size_t(target->pitch) * std::size_t(target->h));
      SDL_DestroyRenderer(sdl);
      SDL_FreeSurface(target);
    }
    EXPECT_TRUE(frames[0] == frames[1]);
  }
  backdrop->release();
  for (engine::Texture* t : texts) t->release();
}

// A screen sliding in over the still of the one that left: the still is the
// same every frame, and the sliding screen's opaque background covers it
// from the top, more of it every frame. What shows of the still was already
// there in the last frame, so it is left as it is; every frame must still
// come out exactly as if everything were drawn.
TEST_F(SdlRendererTest, AStillUnderASlidingScreenIsLeftAsItWas) {
  // Two of each picture, one for each renderer: a texture keeps one
  // renderer's upload.
  auto pictures = [&](const std::string& set) {
    std::vector<engine::Texture*> p;
    // The screens' backgrounds, shown at their own size: copied, not blended.
    p.push_back(image(set + "floor.png", 960, 640, std::vector<Uint32>(960 * 640, kRed)));
    p.push_back(image(set + "sprite.png", 2, 2, {kBlue, 0xFFFFFF80u, 0x00FF0040u, kWhite}));
    p.push_back(image(set + "sky.png", 960, 640, std::vector<Uint32>(960 * 640, 0x2050A0FFu)));
    p.push_back(image(set + "flag.png", 1, 1, {0xFFFF00C0u}));
    return p;
  };
  const std::vector<engine::Texture*> mine = pictures("a-"), theirs = pictures("b-");
  auto target = engine_sdl::SdlOffscreen::create(960, 640);
  engine_sdl::SdlRenderer plain(target->renderer());
  plain.setDamageRedraw(false);
  long drawnHere = 0, drawnPlainly = 0;
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    auto frame = [&](const std::vector<engine::Texture*>& t) {
      const float top = -640.0f + 43.5f * float(k);
      std::vector<QuadCommand> under = {
          quad(t[0], {0, 0, 960, 640}, 0, 0, 960, 640),
          quad(t[1], {0, 0, 2, 2}, 100.5f, 300, 300.5f, 500),
          quad(t[1], {0, 0, 2, 2}, 600, 550, 700, 600, {255, 128, 0, 200})};
      // The flag hangs below the sliding screen's edge on some frames, further
      // than the screen moves in a frame.
      const float hang = k % 5 == 3 ? 60.0f : -30.0f;
      std::vector<QuadCommand> over = {
          quad(t[2], {0, 0, 960, 640}, 0, top, 960, top + 640),
          quad(t[3], {0, 0, 1, 1}, 400, top + 600, 440, top + 640 + hang)};
      return std::make_pair(under, over);
    };
    // Drawn as the director draws a slide here, and plainly there.
    auto [under, over] = frame(mine);
    m_renderer->beginFrame(960, 640);
    m_renderer->coverAhead(over.data(), over.size());
    for (const QuadCommand& q : under) m_renderer->drawQuad(q);
    m_renderer->coverAhead(nullptr, 0);
    for (const QuadCommand& q : over) m_renderer->drawQuad(q);
    m_renderer->endFrame();
    auto [plainUnder, plainOver] = frame(theirs);
    plain.beginFrame(960, 640);
    for (const QuadCommand& q : plainUnder) plain.drawQuad(q);
    for (const QuadCommand& q : plainOver) plain.drawQuad(q);
    plain.endFrame();
    const SDL_Surface* a = m_target->surface();
    const SDL_Surface* b = target->surface();
    ASSERT_EQ(0, std::memcmp(a->pixels, b->pixels, std::size_t(a->pitch) * std::size_t(a->h)));
  }
  drawnHere = m_renderer->quadsDrawn();
  drawnPlainly = plain.quadsDrawn();
  EXPECT_LT(drawnHere, drawnPlainly - 20);  // the still was left as it was most of the time
}

}  // namespace
