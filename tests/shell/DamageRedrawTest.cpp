// A frame that changed in a few places is drawn again only there, on the
// pixels the last frame left: what it leaves must be, byte for byte, what
// drawing the whole frame gives, in a window (SDL's dummy driver: 32-bit
// XRGB, like X's) and on the headless surface.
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
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::QuadCommand;
using test_quads::quad;

// The game's renderer drawing into a window or into a headless surface, with
// pictures decoded when drawn.
struct Target : test_pictures::DrawTarget {
  Target(int w, int h, bool inWindow) : DrawTarget(w, h, inWindow) {
    if (renderer) renderer->setDecodeAhead(false);
  }

  // (A texture keeps one renderer's upload: two targets draw pictures of
  // their own.)
  void draw(const std::vector<QuadCommand>& quads) {
    const SDL_Surface* s = surface();
    renderer->beginFrame(s->w, s->h);
    for (const QuadCommand& q : quads) renderer->drawQuad(q);
    renderer->endFrame();
  }

  // How many pixels differ from another target's of the same size, and the
  // first of them: row by row in place, with no copy of either frame (each
  // one 8 MB of fresh memory at 1920x1080, hundreds of times a case).
  struct Difference {
    std::size_t count = 0, first = 0;
    Uint32 mine = 0, theirs = 0;
  };
  Difference differenceFrom(const Target& other) const {
    const SDL_Surface* a = surface();
    const SDL_Surface* b = other.surface();
    Difference d;
    const std::size_t w = std::size_t(a->w);
    for (int y = 0; y < a->h; ++y) {
      const auto* mine =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
      const auto* theirs =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
      if (std::memcmp(mine, theirs, w * 4) == 0) continue;
      for (std::size_t x = 0; x < w; ++x) {
        if (mine[x] == theirs[x]) continue;
        if (d.count++ == 0) {
          d.first = std::size_t(y) * w + x;
          d.mine = mine[x];
          d.theirs = theirs[x];
        }
      }
    }
    return d;
  }
  Uint32& at(int x, int y) const {
    SDL_Surface* s = surface();
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  }
};

class DamageRedrawTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(engine_sdl::startMedia(why)) << why;
    m_dir = fs::temp_directory_path() / ("rw-damage-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    engine::setCurrentRenderer(nullptr);
    m_made.clear();
    engine::Director::instance().reset();
    engine::Director::instance().setOpenGLView(nullptr);
    engine::TextureCache::instance().removeAll();
    engine_sdl::stopMedia();
    fs::remove_all(m_dir);
  }
  bool inWindow() const { return GetParam(); }

  // The frame's size, the design area (960x640) fitted into it.
  void useFrame(int w, int h) {
    auto* view = new engine::HeadlessGLView(engine::Size(float(w), float(h)));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
    engine::Director::instance().setOpenGLView(view);
    m_scale = std::min(float(w) / 960, float(h) / 640);
    m_left = (float(w) - 960 * m_scale) / 2;
    m_top = (float(h) - 640 * m_scale) / 2;
  }

  // A PNG of random colours; `alpha` 255 makes it opaque, -1 gives every
  // pixel a random alpha (clear and opaque ones among them). A twin of the
  // same pixels is made for the target drawing in full.
  engine::Texture* picture(const std::string& name, int w, int h, int alpha) {
    const std::string path = (m_dir / name).string(), twin = (m_dir / ("twin-" + name)).string();
    EXPECT_TRUE(test_pictures::saveRandomPng(path, w, h, alpha, m_random));
    EXPECT_NO_THROW(fs::copy_file(path, twin, fs::copy_options::overwrite_existing));
    engine::Texture* t = engine::TextureCache::instance().addImage(path);
    m_twins[t] = engine::TextureCache::instance().addImage(twin);
    return t;
  }

  // Pixels made in memory, as text is (RGBA bytes, uploaded as they are).
  engine::Texture* madePicture(const std::string& name, int w, int h) {
    engine::Texture::Pixels pixels = test_pictures::randomTextPixels(w, h, m_random);
    engine::Texture* t = engine::Texture::makeForPath("<text:" + name + ">", w, h, false);
    engine::Texture* twin = engine::Texture::makeForPath("<text:twin-" + name + ">", w, h, false);
    twin->setPixels(engine::Texture::Pixels(pixels));
    t->setPixels(std::move(pixels));
    m_made.emplace_back(t);
    m_made.emplace_back(twin);
    m_twins[t] = twin;
    return t;
  }

  // The same frame in the twin pictures.
  std::vector<QuadCommand> twinned(std::vector<QuadCommand> frame) const {
    for (QuadCommand& q : frame) q.texture = m_twins.at(q.texture);
    return frame;
  }

  // A picture drawn `w` x `h` design points with its centre at (x, y),
  // turned by `degrees`, mirrored or not, in frame pixels.
  QuadCommand placed(engine::Texture* t, float x, float y, float w, float h, float degrees,
                     bool mirrored, engine::Color4B color) const {
    QuadCommand q =
        quad(t, {0, 0, float(t->pixelsWide()), float(t->pixelsHigh())}, 0, 0, 0, 0, color);
    const float turn = degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
    const float hw = w / 2, hh = h / 2;
    const float offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
      const float ox = offsets[i][0], oy = offsets[i][1];
      q.corners[i] = {m_left + (x + ox * c - oy * s) * m_scale,
                      m_top + (y + ox * s + oy * c) * m_scale};
    }
    if (degrees == 0)
      for (engine::Vec2& corner : q.corners)  // upright ones sit on whole or half pixels
        corner = {std::round(corner.x * 2) / 2, std::round(corner.y * 2) / 2};
    if (mirrored) {
      std::swap(q.corners[0], q.corners[1]);
      std::swap(q.corners[2], q.corners[3]);
    }
    return q;
  }

  // A random sprite of the pictures given: at its own size or scaled,
  // upright or turned, tinted, faded, hidden, anywhere on (or off) the frame.
  QuadCommand sprite(const std::vector<engine::Texture*>& pictures) {
    engine::Texture* t = pictures[m_random() % pictures.size()];
    const float x = float(int(m_random() % 1100) - 70), y = float(int(m_random() % 760) - 60);
    const bool ownSize = m_random() % 3 != 0;
    const float grow = ownSize ? 1 : 0.6f + float(m_random() % 100) / 60;
    const int turn = int(m_random() % 6);
    const float degrees = turn < 3 ? 0 : turn == 3 ? 90 : float(int(m_random() % 3600)) / 10;
    engine::Color4B color{255, 255, 255, 255};
    switch (m_random() % 6) {
      case 0:
        color = {Uint8(m_random()), Uint8(m_random()), Uint8(m_random()), 255};
        break;
      case 1:
        color.a = Uint8(m_random() % 255);
        break;
      case 2:
        color = {200, 120, 40, Uint8(m_random())};
        break;
      default:
        break;
    }
    return placed(t, x, y, float(t->pixelsWide()) * grow, float(t->pixelsHigh()) * grow, degrees,
                  m_random() % 7 == 0, color);
  }

  // The next frame: some sprites moved a little, turned, tinted, gone or
  // swapped with the next, and some new ones.
  std::vector<QuadCommand> changed(std::vector<QuadCommand> frame,
                                   const std::vector<engine::Texture*>& pictures,
                                   std::size_t keep) {
    std::vector<QuadCommand> next(frame.begin(), frame.begin() + std::ptrdiff_t(keep));
    for (std::size_t i = keep; i < frame.size(); ++i) {
      QuadCommand q = frame[i];
      switch (m_random() % 12) {
        case 0: {
          const float dx = float(int(m_random() % 21) - 10), dy = float(int(m_random() % 7) - 3);
          for (engine::Vec2& c : q.corners) c = {c.x + dx, c.y + dy};
          break;
        }
        case 1:
          for (engine::Vec2& c : q.corners) c = {c.x + 0.5f, c.y};
          break;
        case 2:
          q.color.a = Uint8(q.color.a / 2);
          break;
        case 3:
          continue;  // gone
        case 4:
          next.push_back(sprite(pictures));
          break;
        case 5:
          if (i + 1 < frame.size()) std::swap(frame[i], frame[i + 1]), q = frame[i];
          break;
        default:
          break;  // left as it was
      }
      next.push_back(q);
    }
    return next;
  }

  // Draws the frames one after another on two targets, one drawing only
  // what changed and one drawing every frame in full, and compares them
  // after each.
  void expectSameAsFullFrames(int w, int h, const std::vector<std::vector<QuadCommand>>& frames,
                              const std::string& what) {
    Target partly(w, h, inWindow()), fully(w, h, inWindow());
    ASSERT_TRUE(partly.renderer && fully.renderer) << SDL_GetError();
    fully.renderer->setDamageRedraw(false);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      partly.draw(frames[f]);
      fully.draw(twinned(frames[f]));
      const Target::Difference d = partly.differenceFrom(fully);
      ASSERT_EQ(d.count, 0u) << what << ", frame " << f << ": first at " << d.first % std::size_t(w)
                             << "," << d.first / std::size_t(w) << ": " << std::hex << d.mine
                             << " against " << d.theirs << " drawn in full";
    }
  }

  struct Release {
    void operator()(engine::Texture* t) const { t->release(); }
  };
  fs::path m_dir;
  std::mt19937 m_random{11};
  std::vector<std::unique_ptr<engine::Texture, Release>> m_made;
  std::map<engine::Texture*, engine::Texture*> m_twins;
  float m_scale = 1, m_left = 0, m_top = 0;
};

TEST_P(DamageRedrawTest, FramesDrawnWhereTheyChangedMatchFramesDrawnInFull) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{960, 640}, Size{1920, 1080}, Size{1001, 641}}) {
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAll();
    m_made.clear();
    m_twins.clear();
    useFrame(size.w, size.h);
    engine::Texture* background = picture("background.png", 960, 640, 255);
    const std::vector<engine::Texture*> pictures = {
        picture("opaque.png", 90, 60, 255), picture("sprite.png", 70, 50, -1),
        picture("large.png", 260, 180, -1), picture("crate.png", 40, 40, 255),
        madePicture("label" + std::to_string(size.w), 120, 30)};
    for (int trial = 0; trial < 12; ++trial) {
      // With a background over the whole design area, or over part of it
      // (the frame cleared first).
      std::vector<QuadCommand> frame;
      std::size_t keep = 0;
      if (trial % 3 != 2) {
        frame.push_back(trial % 3 == 0 ? placed(background, 480, 320, 960, 640, 0, false, {})
                                       : placed(background, 400, 300, 500, 300, 0, false, {}));
        keep = 1;
      }
      const int sprites = 4 + int(m_random() % 20);
      for (int i = 0; i < sprites; ++i) frame.push_back(sprite(pictures));
      std::vector<std::vector<QuadCommand>> frames{frame};
      for (int f = 0; f < 5; ++f) frames.push_back(changed(frames.back(), pictures, keep));
      // A frame over again, then the first one back.
      frames.push_back(frames.back());
      frames.push_back(frames.front());
      expectSameAsFullFrames(size.w, size.h, frames,
                             std::to_string(size.w) + "x" + std::to_string(size.h) + " trial " +
                                 std::to_string(trial));
      if (HasFatalFailure()) return;
    }
  }
}

// Only the part that changed is drawn and presented: a pixel of the target
// far from it keeps whatever it held; a window event, or a frame of another
// size, draws everything again.
TEST_P(DamageRedrawTest, OnlyWhereTheFrameChangedIsDrawnAgain) {
  useFrame(960, 640);
  engine::Texture* background = picture("background.png", 960, 640, 255);
  engine::Texture* sprite = picture("sprite.png", 40, 40, -1);
  const QuadCommand still = placed(background, 480, 320, 960, 640, 0, false, {});
  const std::vector<QuadCommand> first = {still, placed(sprite, 100, 100, 40, 40, 0, false, {})};
  const std::vector<QuadCommand> moved = {still, placed(sprite, 104, 100, 40, 40, 0, false, {})};
  Target target(960, 640, inWindow());
  ASSERT_TRUE(target.renderer) << SDL_GetError();
  target.draw(first);
  const Uint32 drawn = target.at(800, 500), there = target.at(100, 100);
  const Uint32 marked = ~drawn & 0x00FFFFFFu;
  target.at(800, 500) = marked;
  target.draw(moved);
  EXPECT_EQ(target.at(800, 500), marked) << "drawn again far from the change";
  EXPECT_NE(target.at(100, 100), there) << "not drawn where the sprite moved";
  target.renderer->redrawNextFrame();
  target.draw(first);
  EXPECT_EQ(target.at(800, 500), drawn) << "a window event must draw everything again";
  target.at(800, 500) = marked;
  target.renderer->setDamageRedraw(false);
  target.draw(moved);
  EXPECT_EQ(target.at(800, 500), drawn) << "drawn only in part while told not to";
}

INSTANTIATE_TEST_SUITE_P(Targets, DamageRedrawTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "window" : "headless";
                         });

}  // namespace
