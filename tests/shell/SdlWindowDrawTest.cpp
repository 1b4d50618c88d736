// The software renderer drawing into a window (SDL's dummy video driver
// gives one with a 32-bit XRGB surface, like X's): the draws the renderer
// writes itself must give the very pixels SDL's own drawing gives.
#include <engine/Engine.h>
#include <engine_sdl/SdlMedia.h>
#include <engine_sdl/SdlRenderer.h>

#include "AxisQuad.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::QuadCommand;
using test_quads::quad;

// A window with SDL's software renderer drawing into its surface, and the
// game's renderer on it.
struct WindowTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<engine_sdl::SdlRenderer> renderer;

  WindowTarget(int w, int h) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl) renderer = std::make_unique<engine_sdl::SdlRenderer>(sdl);
  }
  ~WindowTarget() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Surface* surface() const { return SDL_GetWindowSurface(window); }
};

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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Uint32 a = alpha >= 0 ? Uint32(alpha) : Uint32(m_random() % 4 == 0 ? 0 : m_random() % 256);
        if (alpha < 0 && m_random() % 4 == 0) a = 255;
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (m_random() & 0xFFFFFF00u) | a;
      }
    const std::string path = (m_dir / name).string();
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return engine::TextureCache::instance().addImage(path);
  }

  // Pixels made in memory, as text is (RGBA bytes, uploaded as they are).
  engine::Texture* madePicture(const std::string& name, int w, int h) {
    engine::Texture::Pixels pixels(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = Uint8(m_random());
      const unsigned pick = m_random() % 4;
      pixels[i + 3] = Uint8(pick == 0 ? 0 : pick == 1 ? 255 : m_random());
    }
    engine::Texture* t = engine::Texture::makeForPath("<text:" + name + ">", w, h, false);
    t->setPixels(std::move(pixels));
    m_made.emplace_back(t);
    return t;
  }

  // The window's pixels after drawing `quads` with the renderer's own draws
  // on or off.
  std::vector<Uint32> drawn(int w, int h, const std::vector<QuadCommand>& quads, bool ownDraws) {
    WindowTarget target(w, h);
    EXPECT_TRUE(target.renderer) << SDL_GetError();
    if (!target.renderer) return {};
    target.renderer->setOwnDraws(ownDraws);
    engine::setCurrentRenderer(target.renderer.get());
    target.renderer->beginFrame(w, h);
    for (const QuadCommand& q : quads) target.renderer->drawQuad(q);
    target.renderer->finishQuads();
    SDL_RenderFlush(target.sdl);
    SDL_Surface* s = target.surface();
    std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
      std::memcpy(&pixels[std::size_t(y) * std::size_t(w)],
                  static_cast<const Uint8*>(s->pixels) + y * s->pitch, std::size_t(w) * 4);
    target.renderer->endFrame();
    engine::setCurrentRenderer(nullptr);
    return pixels;
  }

  void expectSameAsSdl(int w, int h, const std::vector<QuadCommand>& quads) {
    useFrame(w, h);
    const std::vector<Uint32> own = drawn(w, h, quads, true);
    const std::vector<Uint32> sdl = drawn(w, h, quads, false);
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

TEST_F(SdlWindowDrawTest, NothingOffTheFrameIsDrawn) {
  engine::Texture* opaque = picture("opaque.png", 64, 64, 255);
  expectSameAsSdl(960, 640,
                  {quad(opaque, {0, 0, 64, 64}, -64, 10, 0, 74),
                   quad(opaque, {0, 0, 64, 64}, 960, 10, 1024, 74),
                   quad(opaque, {0, 0, 64, 64}, 10, 640.5f, 74, 704.5f)});
}

}  // namespace
