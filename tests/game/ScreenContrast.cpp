// Every label must be readable over whatever is drawn behind it: each screen
// is drawn for real (offscreen, at the design size) and the contrast between
// each label's text and the pixels right round its glyphs is measured by the
// WCAG formula. A rim or shadow round the text counts as what is behind it,
// which is the point of having one.
#include <engine_sdl/SdlMedia.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/SdlRenderer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelList.h"
#include "scene/DemoPlayer.h"
#include "tests/game/GameHarness.h"

using namespace engine;

namespace {

// Every grabbed picture has this size, and pixel (x, y) sits at index y * kWide + x in it.
constexpr int kWide = 960, kHigh = 640;
// The WCAG AA minimum for text of normal size, on a scale from 1 for equal colours to 21 for black
// on white.
constexpr double kReadable = 4.5;
// Glyph pixels are those the label changes that show its own colour.
constexpr int kChangedBy = 60;
// Allowed per channel, where kChangedBy is a sum over all three.
constexpr int kNearColour = 48;
// How far round each glyph pixel its background is looked for.
constexpr int kRing = 2;

struct Rgb {
  int r, g, b;
};

// Red is in the top byte and alpha in the lowest, which is dropped: 0xFF8000FF gives 255, 128, 0.
Rgb rgb(Uint32 pixel) {
  return {int(pixel >> 24 & 255), int(pixel >> 16 & 255), int(pixel >> 8 & 255)};
}

// Each channel is made linear before weighting, so the result runs from 0 for black to 1 for
// white. A channel of 10 (0.0392) still takes the straight branch, 11 (0.0431) the power curve.
double luminance(Rgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the arguments does not matter, and the 0.05 keeps black from dividing by zero:
// white on black is 1.05 / 0.05 = 21.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Takes a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper middle value, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// A label with no measurable pixels keeps ratio 0 and drawn false, which fails both checks in
// expectReadable.
struct Reading {
  std::string text;
  double ratio = 0;
  bool drawn = false;
};

// Draws the game's screens into an offscreen surface in place of the
// harness's renderer that draws nothing.
class Pictures {
 public:
  // Built after the harness in each test, so that this renderer is the current one while screens
  // are grabbed.
  Pictures() {
    std::string why;
    m_media = engine_sdl::startMedia(why);
    EXPECT_TRUE(m_media) << why;
    m_target = engine_sdl::SdlOffscreen::create(kWide, kHigh);
    m_renderer = std::make_unique<engine_sdl::SdlRenderer>(m_target->renderer());
    setCurrentRenderer(m_renderer.get());
  }
  // Undone in reverse: the current renderer is cleared before it is freed, and it goes before the
  // target whose renderer it was built on.
  ~Pictures() {
    setCurrentRenderer(nullptr);
    m_renderer.reset();
    m_target.reset();
    if (m_media) engine_sdl::stopMedia();
  }
  // Draws without advancing the game, so two grabs in a row differ only by what the caller changed
  // between them.
  std::vector<Rgb> grab() {
    Director::instance().render();
    std::vector<Rgb> out(std::size_t(kWide * kHigh));
    for (int y = 0; y < kHigh; ++y)
      for (int x = 0; x < kWide; ++x) out[std::size_t(y * kWide + x)] = rgb(m_target->pixel(x, y));
    return out;
  }

 private:
  bool m_media = false;
  std::unique_ptr<engine_sdl::SdlOffscreen> m_target;
  std::unique_ptr<engine_sdl::SdlRenderer> m_renderer;
};

// A hidden or fully transparent node ends the walk for its whole subtree, so text that has not
// faded in yet is not measured.
void collectLabels(Node* node, std::vector<Label*>& out) {
  if (!node->isVisible() || node->getOpacity() == 0) return;
  if (auto* label = dynamic_cast<Label*>(node)) out.push_back(label);
  for (Node* child : node->getChildren()) collectLabels(child, out);
}

// Finds the glyphs by drawing the screen with and without the label and comparing the two
// pictures.
Reading measure(Pictures& pictures, Label* label) {
  Reading reading{label->getString()};
  const std::vector<Rgb> with = pictures.grab();
  label->setVisible(false);
  const std::vector<Rgb> without = pictures.grab();
  label->setVisible(true);

  const Size size = label->getContentSize();
  // Points count upwards and pixel rows downwards, so the top edge gives the first row: a label
  // from y 400 to 430 covers rows 640 - 430 - 6 = 204 to 640 - 400 + 6 = 246. The margin leaves
  // room for the ring, and the clamps keep the indexes inside the picture.
  Vec2 low = label->convertToWorldSpace({0, 0});
  Vec2 high = label->convertToWorldSpace({size.width, size.height});
  const int x0 = std::max(0, int(std::floor(std::min(low.x, high.x))) - kRing - 4);
  const int x1 = std::min(kWide - 1, int(std::ceil(std::max(low.x, high.x))) + kRing + 4);
  const int y0 = std::max(0, kHigh - int(std::ceil(std::max(low.y, high.y))) - kRing - 4);
  const int y1 = std::min(kHigh - 1, kHigh - int(std::floor(std::min(low.y, high.y))) + kRing + 4);
  const Color3B fill = label->getColor();
  auto at = [](const std::vector<Rgb>& p, int x, int y) { return p[std::size_t(y * kWide + x)]; };
  // A dark rim changes the picture too but is far from the fill colour, so it is left to the
  // surroundings. White text over 240 grey changes a pixel by only 45 and is not counted as a
  // glyph.
  auto isGlyph = [&](int x, int y) {
    const Rgb a = at(with, x, y), b = at(without, x, y);
    const int changed = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    return changed >= kChangedBy && std::abs(a.r - fill.r) <= kNearColour &&
           std::abs(a.g - fill.g) <= kNearColour && std::abs(a.b - fill.b) <= kNearColour;
  };
  std::vector<double> glyph, around;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (isGlyph(x, y)) {
        glyph.push_back(luminance(at(with, x, y)));
        continue;
      }
      // Searches the five by five square round the pixel and stops at the first glyph pixel found.
      bool nearGlyph = false;
      for (int dy = -kRing; dy <= kRing && !nearGlyph; ++dy)
        for (int dx = -kRing; dx <= kRing && !nearGlyph; ++dx) {
          const int nx = x + dx, ny = y + dy;
          nearGlyph = nx >= x0 && nx <= x1 && ny >= y0 && ny <= y1 && isGlyph(nx, ny);
        }
      if (nearGlyph) around.push_back(luminance(at(with, x, y)));
    }
  }
  // The median needs at least one value on each side.
  if (glyph.empty() || around.empty()) return reading;
  reading.drawn = true;
  reading.ratio = contrast(median(glyph), median(around));
  return reading;
}

std::vector<Reading> readScreen(Pictures& pictures, GameHarness& h) {
  std::vector<Label*> labels;
  collectLabels(h.layer(), labels);
  std::vector<Reading> out;
  for (Label* label : labels) out.push_back(measure(pictures, label));
  return out;
}

// An empty list passes, so a test that depends on labels being there must check the count itself.
void expectReadable(const std::vector<Reading>& readings) {
  for (const Reading& r : readings) {
    SCOPED_TRACE("label \"" + r.text + "\"");
    EXPECT_TRUE(r.drawn) << "no pixel of it shows";
    EXPECT_GE(r.ratio, kReadable);
  }
}

bool playNothing(int) { return true; }
void stopNothing() {}

}  // namespace

TEST(LabelContrast, EveryLabelOnEveryScreenIsReadable) {
  GameHarness h(5, GameHarness::Rules::Default);
  Pictures pictures;
  for (int screen = 0; screen <= levels::kEndingScreen; ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    h.gotoScreen(screen);
    // The ending's closing picture appears only after 6 s; the other screens just need their
    // slide-in over.
    h.wait(screen == levels::kEndingScreen ? 7 : 0.7);
    expectReadable(readScreen(pictures, h));
  }
}

TEST(LabelContrast, TheOutcomeDialogsAreReadable) {
  GameHarness h(5, GameHarness::Rules::Default);
  Pictures pictures;
  demo::setPlayer({&playNothing, &stopNothing});
  // The level is lost twice, and only the second dialog is measured. Each wait outlasts the 2 s
  // before a dialog shows.
  for (int round = 0; round < 2; ++round) {
    h.gotoScreen(7);
    h.wait(0.7);
    h.layer()->addFailDialog();
    h.wait(2.2);
  }
  {
    SCOPED_TRACE("loss, with show me");
    std::vector<Reading> readings = readScreen(pictures, h);
    EXPECT_GE(readings.size(), 2u);
    expectReadable(readings);
  }
  h.gotoScreen(7);
  h.wait(0.7);
  h.layer()->addSucDialog();
  h.wait(2.2);
  SCOPED_TRACE("win");
  expectReadable(readScreen(pictures, h));
  // Takes the silent player out again so that it does not stay installed after this test.
  demo::setPlayer({});
}

// Proves that the measurement can fail, without which the other tests would mean little.
TEST(LabelContrast, APlainWhiteLabelOnTheSkyFails) {
  GameHarness h(5, GameHarness::Rules::Default);
  Pictures pictures;
  h.gotoScreen(7);
  h.wait(0.7);
  // White digits with no rim, where level 7's sky is palest.
  Label* planted = Label::createWithTTF("88", "", 30);
  planted->setTextColor({255, 255, 255});
  planted->setPosition(480, 420);
  h.layer()->addChild(planted, 200);
  const Reading reading = measure(pictures, planted);
  // An undrawn label has ratio 0 and would pass the next check for the wrong reason.
  ASSERT_TRUE(reading.drawn);
  EXPECT_LT(reading.ratio, kReadable);
  // The game's own outline makes the same label readable.
  HelloWorld::outlineText(planted);
  EXPECT_GE(measure(pictures, planted).ratio, kReadable);
}
