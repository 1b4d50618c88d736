// The software renderer drawing into a window (SDL's dummy video driver
// gives one with a 32-bit XRGB surface, like X's): the draws the renderer
// writes itself must give the very pixels SDL's own drawing gives.
#include <engine/Engine.h>
#include <engine_sdl/SdlMedia.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>

#include "AxisQuad.h"
#include "RandomPictures.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::QuadCommand;
using test_quads::quad;

class SdlWindowDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
    m_dir = fs::temp_directory_path() /
            ("rw-sdlwin-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    engine::setCurrentRenderer(nullptr);
    engine::Director::instance().reset();
    engine::Director::instance().setOpenGLView(nullptr);
    engine::TextureCache::instance().removeAll();
    engine_sdl::stopMedia();
    fs::remove_all(m_dir);
  }

  void useFrame(int w, int h) {
    auto* view = new engine::HeadlessGLView(engine::Size(float(w), float(h)));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
    engine::Director::instance().setOpenGLView(view);
  }

  // A PNG of random colours; `alpha` 255 makes it opaque, -1 gives every
  // pixel a random alpha (clear and opaque ones among them).
  engine::Texture* picture(const std::string& name, int w, int h, int alpha) {
    const std::string path = (m_dir / name).string();
    EXPECT_TRUE(test_pictures::saveRandomPng(path, w, h, alpha, m_random));
    return engine::TextureCache::instance().addImage(path);
  }

  // Pixels made in memory, as text is (RGBA bytes, uploaded as they are).
  engine::Texture* madePicture(const std::string& name, int w, int h) {
    engine::Texture::Pixels pixels = test_pictures::randomTextPixels(w, h, m_random);
    engine::Texture* t = engine::Texture::makeForPath("<text:" + name + ">", w, h, false);
    t->setPixels(std::move(pixels));
    m_made.emplace_back(t);
    return t;
  }

  // The window's pixels after drawing `quads` with the renderer's own draws
  // on or off, read before the frame ends (the quads drawn as they come) or
  // after (the frame's end drawing those that waited for it).
  std::vector<Uint32> drawn(int w, int h, const std::vector<QuadCommand>& quads, bool ownDraws,
                            bool atFrameEnd = false, bool headless = false) {
    test_pictures::DrawTarget target(w, h, !headless);
    EXPECT_TRUE(target.renderer) << SDL_GetError();
    if (!target.renderer) return {};
    target.renderer->setOwnDraws(ownDraws);
    engine::setCurrentRenderer(target.renderer.get());
    target.renderer->beginFrame(w, h);
    for (const QuadCommand& q : quads) target.renderer->drawQuad(q);
    if (atFrameEnd) {
      target.renderer->endFrame();
    } else {
      target.renderer->finishQuads();
      SDL_RenderFlush(target.sdlRenderer());
    }
    SDL_Surface* s = target.surface();
    std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      std::memcpy(&pixels[std::size_t(y) * std::size_t(w)],
                  static_cast<const Uint8*>(s->pixels) + y * s->pitch, std::size_t(w) * 4);
    if (!atFrameEnd) target.renderer->endFrame();
    engine::setCurrentRenderer(nullptr);
    return pixels;
  }

  void expectSameAsSdl(int w, int h, const std::vector<QuadCommand>& quads, bool atFrameEnd = false,
                       bool headless = false) {
    useFrame(w, h);
    const std::vector<Uint32> own = drawn(w, h, quads, true, atFrameEnd, headless);
    const std::vector<Uint32> sdl = drawn(w, h, quads, false, atFrameEnd, headless);
    ASSERT_EQ(own.size(), sdl.size());
    std::size_t differ = 0, first = own.size();
    for (std::size_t i = 0; i < own.size(); ++i)
      if (own[i] != sdl[i]) {
        if (!differ) first = i;
        ++differ;
      }
    EXPECT_EQ(differ, 0u) << "first at " << first % std::size_t(w) << "," << first / std::size_t(w)
                          << ": " << std::hex << own[first] << " against SDL's " << sdl[first];
  }

  struct Release {
    void operator()(engine::Texture* t) const { t->release(); }
  };
  fs::path m_dir;
  std::mt19937 m_random{7};
  std::vector<std::unique_ptr<engine::Texture, Release>> m_made;
};

// Where and how a background and sprites land: whole pixels and fractions,
// hanging off every edge, a part of a picture, and a place whose width SDL
// rounds one pixel short (drawn scaled).
struct Placement {
  const char* name;
  float x, y;  // the picture's top-left corner, in frame pixels
  float w, h;  // its size there
  engine::Rect source;
};

const Placement kPlacements[] = {
    {"whole_pixels", 10, 20, 300, 200, {0, 0, 300, 200}},
    {"fractions", 10.4f, 20.7f, 300, 200, {0, 0, 300, 200}},
    {"off_the_left_and_top", -37.5f, -12.25f, 300, 200, {0, 0, 300, 200}},
    {"off_the_right_and_bottom", 850.5f, 500.5f, 300, 200, {0, 0, 300, 200}},
    {"a_part", 100, 100, 120, 80, {40, 60, 120, 80}},
    {"a_hair_short", 100.25f, 50, 299.999f, 200, {0, 0, 300, 200}},
};

void PrintTo(const Placement& p, std::ostream* out) { *out << p.name; }

class SdlWindowPlacement : public SdlWindowDrawTest,
                           public ::testing::WithParamInterface<Placement> {};

TEST_P(SdlWindowPlacement, OpaqueAndTranslucentPicturesLandAsSdlDrawsThem) {
  const Placement& p = GetParam();
  // Pictures at their file's size: one upload pixel per frame pixel.
  engine::Texture* background = picture("background.png", 960, 640, 255);
  engine::Texture* opaque = picture("opaque.png", 300, 200, 255);
  engine::Texture* sprite = picture("sprite.png", 300, 200, -1);
  engine::Texture* text = madePicture("text", 300, 200);
  const float x1 = p.x + p.w, y1 = p.y + p.h;
  expectSameAsSdl(
      960, 640,
      {quad(background, {0, 0, 960, 640}, 0, 0, 960, 640), quad(opaque, p.source, p.x, p.y, x1, y1),
       quad(sprite, p.source, p.x + 30, p.y + 40, x1 + 30, y1 + 40),
       quad(sprite, p.source, p.x + 5, p.y + 5, x1 + 5, y1 + 5, {255, 255, 255, 128}),
       quad(sprite, p.source, p.x + 9, p.y + 3, x1 + 9, y1 + 3, {90, 200, 255, 255}),
       quad(opaque, p.source, p.x + 60, p.y, x1 + 60, y1, {200, 100, 50, 255}),
       quad(opaque, p.source, p.x + 70, p.y, x1 + 70, y1, {255, 255, 255, 77}),
       quad(text, p.source, p.x + 11, p.y + 13, x1 + 11, y1 + 13),
       quad(text, p.source, p.x + 15, p.y + 17, x1 + 15, y1 + 17, {255, 0, 0, 255}),
       quad(text, p.source, p.x + 21, p.y + 19, x1 + 21, y1 + 19, {20, 220, 120, 200})});
}

INSTANTIATE_TEST_SUITE_P(Places, SdlWindowPlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           return info.param.name;
                         });

TEST_F(SdlWindowDrawTest, PicturesPreScaledForALargeWindowLandAsSdlDrawsThem) {
  engine::Texture* background = picture("background.png", 960, 640, 255);
  engine::Texture* sprite = picture("sprite.png", 282, 249, -1);
  // 1920x1080: 1.6875 frame pixels a design point, the design area centred.
  const float s = 1.6875f, left = (1920 - 960 * s) / 2;
  expectSameAsSdl(1920, 1080,
                  {quad(background, {0, 0, 960, 640}, left, 0, left + 960 * s, 640 * s),
                   quad(sprite, {0, 0, 282, 249}, left + 100.3f * s, 90.6f * s,
                        left + (100.3f + 282) * s, (90.6f + 249) * s)});
}

// Untinted sprites blended one to one, whose alpha comes in runs (clear,
// opaque, in between) of every length: every width from 1 to 9 pixels and
// a few longer, at whole and fractional places, partly off each edge and
// over one another, must land as SDL's own blend leaves them, in the window
// and on the headless surface.
TEST_F(SdlWindowDrawTest, UntintedSpritesOfEveryWidthBlendAsSdlDoes) {
  std::vector<QuadCommand> quads = {
      quad(picture("background.png", 960, 640, 255), {0, 0, 960, 640}, 0, 0, 960, 640)};
  std::uniform_real_distribution<float> across(-40, 960), down(-40, 640);
  for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 31, 64, 257}) {
    std::string name = std::to_string(w);
    name += "-runs.png";
    const std::string path = (m_dir / name).string();
    ASSERT_TRUE(test_pictures::saveRunsPng(path, w, 23, m_random));
    engine::Texture* sprite = engine::TextureCache::instance().addImage(path);
    for (int i = 0; i < 6; ++i) {
      const float x = i == 0 ? -float(w) / 2 : i == 1 ? 960 - float(w) / 2 : across(m_random);
      const float y = i == 2 ? -11.5f : i == 3 ? 629 : down(m_random);
      quads.push_back(quad(sprite, {0, 0, float(w), 23}, x, y, x + float(w), y + 23));
    }
  }
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    expectSameAsSdl(960, 640, quads, false, headless);
  }
}

// Pictures drawn at other sizes than their upload's, which SDL samples
// linearly: stretched down and up, by odd factors, across and down apart,
// from pictures of a pixel or two a side up, copied opaque, blended
// untinted, tinted and faded, at both window sizes (pictures pre-scaled at
// the larger). The frame's end draws them itself where no later quad
// changes their sampling; one picture drawn at its size after its scaled
// draws is left to SDL.
TEST_F(SdlWindowDrawTest, PicturesScaledWithLinearSamplingLandAsSdlDrawsThem) {
  struct Kind {
    int alpha;  // as for picture(): 255 opaque, -1 random; 0: alpha in runs
    engine::Color4B tint;
  };
  const Kind kinds[] = {{255, {}},
                        {-1, {}},
                        {0, {}},
                        {-1, {255, 120, 40, 255}},
                        {0, {255, 255, 255, 150}},
                        {255, {90, 200, 255, 200}}};
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 5}, {17, 9}, {64, 40}};
  const std::pair<float, float> stretches[] = {{0.5f, 0.5f}, {0.77f, 1.3f}, {2, 2}, {2.7f, 0.9f}};
  std::vector<engine::Texture*> pictures;
  std::vector<const Kind*> pictureKinds;
  int n = 0;
  for (const Kind& kind : kinds)
    for (const auto& [w, h] : sizes) {
      // Built in steps: GCC 12's Release build warns falsely on "literal" +
      // std::string (-Wrestrict).
      std::string name = std::to_string(n++);
      name += ".png";
      if (kind.alpha == 0) {
        ASSERT_TRUE(test_pictures::saveRunsPng((m_dir / name).string(), w, h, m_random));
        pictures.push_back(engine::TextureCache::instance().addImage((m_dir / name).string()));
      } else {
        pictures.push_back(picture(name, w, h, kind.alpha));
      }
      pictureKinds.push_back(&kind);
    }
  engine::Texture* background = picture("background.png", 960, 640, 255);
  for (const auto& [fw, fh] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(fw) + "x" + std::to_string(fh));
    const float s = float(fh) / 640, left = (float(fw) - 960 * s) / 2;
    std::vector<QuadCommand> quads = {
        quad(background, {0, 0, 960, 640}, left, 0, left + 960 * s, 640 * s)};
    std::uniform_real_distribution<float> across(0, 860), down(0, 560);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      engine::Texture* t = pictures[i];
      const float w = float(t->pixelsWide()), h = float(t->pixelsHigh());
      for (const auto& [sx, sy] : stretches) {
        const float x = left + across(m_random) * s, y = down(m_random) * s;
        quads.push_back(
            quad(t, {0, 0, w, h}, x, y, x + w * sx * s, y + h * sy * s, pictureKinds[i]->tint));
      }
    }
    // Drawn at its size after its scaled draws: SDL samples those as the
    // last draw leaves the picture.
    quads.push_back(quad(pictures[12], {0, 0, 17, 9}, left + 40 * s, 600 * s,
                         left + 40 * s + 17 * s, 600 * s + 9 * s));
    expectSameAsSdl(fw, fh, quads, true);
  }
}

TEST_F(SdlWindowDrawTest, NothingOffTheFrameIsDrawn) {
  engine::Texture* opaque = picture("opaque.png", 64, 64, 255);
  expectSameAsSdl(960, 640,
                  {quad(opaque, {0, 0, 64, 64}, -64, 10, 0, 74),
                   quad(opaque, {0, 0, 64, 64}, 960, 10, 1024, 74),
                   quad(opaque, {0, 0, 64, 64}, 10, 640.5f, 74, 704.5f)});
}

// The same picture drawn upright at its size, a pixel short, larger and
// turned in one frame: SDL samples each of its scaled and turned draws the
// way the picture is set to when SDL's queue is sent, which a later draw may
// have changed. The frame's end, knowing every quad, draws a scaled or
// tinted quad itself only where sending SDL's queue then changes none of
// that; the frame must come out as SDL draws it, at both window sizes.
TEST_F(SdlWindowDrawTest, ScaledAndTurnedPicturesSampledAsSdlSendsThem) {
  engine::Texture* background = picture("background.png", 960, 640, 255);
  // Sizes that, pre-scaled for 1920x1080, SDL draws a pixel short.
  engine::Texture* crate = picture("crate.png", 42, 30, -1);
  engine::Texture* plank = picture("plank.png", 120, 24, 255);
  engine::Texture* sprite = picture("sprite.png", 300, 202, -1);
  engine::Texture* opaque = picture("opaque.png", 202, 150, 255);
  engine::Texture* big = picture("big.png", 200, 180, -1);
  engine::Texture* big2 = picture("big2.png", 220, 160, -1);
  engine::Texture* text = madePicture("text", 90, 30);
  // A quad of `t`'s whole picture at (x, y) in design points, `w` x `h`
  // of them, turned by `degrees` about its centre, in a frame of `scale`
  // pixels a point whose design area starts `left` pixels in.
  auto turned = [](engine::Texture* t, float left, float scale, float x, float y, float w, float h,
                   float degrees, engine::Color4B tint = {}) {
    QuadCommand q =
        quad(t, {0, 0, float(t->pixelsWide()), float(t->pixelsHigh())}, 0, 0, 1, 1, tint);
    const float a = degrees * 3.14159265f / 180, cx = x + w / 2, cy = y + h / 2;
    const float dx[4] = {-w / 2, w / 2, w / 2, -w / 2}, dy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int i = 0; i < 4; ++i)
      q.corners[i] = {left + scale * (cx + dx[i] * std::cos(a) - dy[i] * std::sin(a)),
                      scale * (cy + dx[i] * std::sin(a) + dy[i] * std::cos(a))};
    return q;
  };
  for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const float s = float(h) / 640, left = (float(w) - 960 * s) / 2;
    auto at = [&](engine::Texture* t, float x, float y, float grow = 1, engine::Color4B tint = {},
                  float hair = 0) {
      return turned(t, left, s, x, y, float(t->pixelsWide()) * grow - hair,
                    float(t->pixelsHigh()) * grow, 0, tint);
    };
    const engine::Color4B red{255, 60, 60, 255}, faded{255, 255, 255, 140};
    expectSameAsSdl(w, h,
                    {
                        at(background, 0, 0),
                        // Crates upright, turned (SDL turns them), upright again: the
                        // turned ones wait in SDL's queue and are sampled as the last
                        // upright one leaves the picture.
                        at(crate, 10, 10),
                        turned(crate, left, s, 60, 12, 42, 30, 17),
                        turned(crate, left, s, 110, 14, 42, 30, -33, faded),
                        at(crate, 160, 10),
                        // A sprite a pixel short, then the same larger and turned: the
                        // first is sampled as the last leaves it.
                        at(sprite, 100, 100, 1, {}, 0.001f),
                        at(sprite, 420, 90, 1.5f),
                        turned(sprite, left, s, 600, 300, 300, 202, 40),
                        // An opaque picture a pixel short, copied and tinted; another
                        // larger, then at its size.
                        at(opaque, 30, 380, 1, {}, 0.001f),
                        at(opaque, 240, 380, 1, red, 0.001f),
                        at(plank, 500, 500, 1.25f),
                        at(plank, 500, 540),
                        // A large picture turned by the renderer itself.
                        turned(big, left, s, 650, 60, 200, 180, 25),
                        // Pictures a pixel short now that no later draw changes them,
                        // hanging off the right edge, tinted and faded text over it all.
                        at(crate, 300, 20, 1, {}, 0.001f),
                        at(sprite, 600, 400, 1, faded, 0.001f),
                        at(sprite, 850, 420, 1, {}, 0.001f),
                        at(opaque, 380, 470, 1, {}, 0.001f),
                        at(text, 200, 200, 1, red),
                        at(text, 203, 240, 1, faded),
                        at(text, 205, 280, 1, {}, 0.001f),
                        // Large pictures turned last: blended straight into the window when
                        // untinted.
                        turned(big2, left, s, 500, 250, 220, 160, -50, faded),
                        turned(big2, left, s, 60, 420, 220, 160, 130),
                    },
                    true);
  }
}

// Small pictures SDL turns (the renderer turns and blends untinted ones
// straight into the window, as SDL's pixels): random angles, a hair off and
// exactly on a quarter turn, mirrored, a pixel short and scaled, a part of a
// picture, hanging off every edge, faded and tinted ones among them, clear,
// opaque and in-between pixels, over an opaque background and over each
// other, at both window sizes, in the window and on the headless surface.
TEST_F(SdlWindowDrawTest, SmallTurnedPicturesLandAsSdlTurnsThem) {
  engine::Texture* background = picture("background.png", 960, 640, 255);
  const std::vector<engine::Texture*> pictures = {
      picture("a.png", 95, 90, -1),  picture("b.png", 86, 122, -1), picture("c.png", 42, 30, -1),
      picture("d.png", 7, 61, -1),   picture("e.png", 3, 2, -1),    picture("f.png", 60, 40, 128),
      picture("g.png", 50, 50, 255), madePicture("text", 40, 20)};
  std::uniform_real_distribution<float> unit(0, 1);
  for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const float s = float(h) / 640, left = (float(w) - 960 * s) / 2;
    std::vector<QuadCommand> quads = {
        quad(background, {0, 0, 960, 640}, left, 0, left + 960 * s, 640 * s)};
    for (int i = 0; i < 120; ++i) {
      engine::Texture* t = pictures[m_random() % pictures.size()];
      const float tw = float(t->pixelsWide()), th = float(t->pixelsHigh());
      // The whole picture, or a part of it.
      engine::Rect source{0, 0, tw, th};
      if (m_random() % 5 == 0 && tw > 4 && th > 4)
        source = {1, 2, std::floor(tw * 0.6f), std::floor(th * 0.7f)};
      // At its size, a hair short, or scaled.
      const float sizes[] = {1, 1, 1, 0.9999f, 1.3f, 0.7f};
      const float grow = sizes[m_random() % 6];
      const float qw = source.size.width * grow, qh = source.size.height * grow;
      const float angles[] = {unit(m_random) * 360 - 180, 90, -90, 180, 0.01f, 45, 89.99f};
      const float degrees = angles[m_random() % 7];
      const bool mirrored = m_random() % 4 == 0;
      engine::Color4B tint{};
      if (const unsigned pick = m_random() % 8; pick == 0)
        tint = {255, 255, 255, 140};
      else if (pick == 1)
        tint = {90, 200, 255, 255};
      // Anywhere, off the edges too.
      const float x = unit(m_random) * 1040 - 80, y = unit(m_random) * 720 - 80;
      QuadCommand q = quad(t, source, 0, 0, 1, 1, tint);
      const float a = degrees * 3.14159265f / 180;
      const float dx[4] = {-qw / 2, qw / 2, qw / 2, -qw / 2};
      const float dy[4] = {-qh / 2, -qh / 2, qh / 2, qh / 2};
      for (int k = 0; k < 4; ++k) {
        const float ox = mirrored ? -dx[k] : dx[k];
        q.corners[k] = {left + s * (x + ox * std::cos(a) - dy[k] * std::sin(a)),
                        s * (y + ox * std::sin(a) + dy[k] * std::cos(a))};
      }
      quads.push_back(q);
    }
    for (const bool headless : {false, true}) {
      SCOPED_TRACE(headless ? "headless" : "window");
      expectSameAsSdl(w, h, quads, true, headless);
    }
  }
}

}  // namespace
