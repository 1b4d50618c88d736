/*
 * Checks how a view fits a 960x640 design area into frames of other shapes, and how views are made
 * by name. One table drives the placement checks: for each frame and policy it compares the scales
 * and the viewport, then sends points from design to pixels and back, so the two mappings are held
 * to each other. The other tests cover state that changes after set-up: a resized frame and the
 * factory shared by the whole class.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class GLViewTest : public EngineTest {};

struct PolicyCase {
  Size frame;
  ResolutionPolicy policy;
  float scaleX, scaleY;
  Rect viewport;
};

TEST_F(GLViewTest, PoliciesPlaceTheDesignArea) {
  // ShowAll takes the smaller of the two ratios and centres the result. For 1920x1080 the ratios
  // are 2 and 1.6875, so the area is 960 * 1.6875 = 1620 wide and starts at (1920 - 1620) / 2 =
  // 150. ExactFit keeps both ratios, so it fills the frame and may distort.
  const PolicyCase cases[] = {
      {{2400, 1080}, ResolutionPolicy::ExactFit, 2.5f, 1.6875f, {0, 0, 2400, 1080}},
      {{1920, 1080}, ResolutionPolicy::ShowAll, 1.6875f, 1.6875f, {150, 0, 1620, 1080}},
      {{2160, 1080}, ResolutionPolicy::ShowAll, 1.6875f, 1.6875f, {270, 0, 1620, 1080}},
      {{960, 1280}, ResolutionPolicy::ShowAll, 1, 1, {0, 320, 960, 640}},
      {{960, 640}, ResolutionPolicy::ShowAll, 1, 1, {0, 0, 960, 640}},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
    HeadlessGLView view(c.frame);
    view.setDesignResolutionSize(960, 640, c.policy);
    EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
    const Rect vp = view.getViewportRect();
    EXPECT_FLOAT_EQ(vp.minX(), c.viewport.minX());
    EXPECT_FLOAT_EQ(vp.minY(), c.viewport.minY());
    EXPECT_FLOAT_EQ(vp.size.width, c.viewport.size.width);
    EXPECT_FLOAT_EQ(vp.size.height, c.viewport.size.height);

    // The design centre is the frame centre, and corners map to the viewport
    // (design y up, pixels y down).
    const Vec2 centre = view.designToFramePixel({480, 320});
    EXPECT_FLOAT_EQ(centre.x, c.frame.width / 2);
    EXPECT_FLOAT_EQ(centre.y, c.frame.height / 2);
    const Vec2 topLeft = view.designToFramePixel({0, 640});
    EXPECT_FLOAT_EQ(topLeft.x, c.viewport.minX());
    EXPECT_FLOAT_EQ(topLeft.y, c.viewport.minY());
    const Vec2 bottomRight = view.designToFramePixel({960, 0});
    EXPECT_FLOAT_EQ(bottomRight.x, c.viewport.maxX());
    EXPECT_FLOAT_EQ(bottomRight.y, c.viewport.maxY());

    for (Vec2 p : {Vec2(0, 0), Vec2(12.5f, 600), Vec2(959, 1), Vec2(480, 320)}) {
      const Vec2 back = view.framePixelToDesign(view.designToFramePixel(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
}

TEST_F(GLViewTest, FrameResizeRescales) {
  HeadlessGLView view(Size(960, 640));
  view.setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
  view.setFrameSize({1920, 1080});
  EXPECT_FLOAT_EQ(view.getScaleX(), 1.6875f);
  // Pixel (150, 1080) is the viewport's bottom left corner after the resize, hence the design
  // origin.
  EXPECT_EQ(view.framePixelToDesign({150, 1080}), Vec2(0, 0));
}

GLView* makeNamedView(const std::string& title) {
  GLView* v = new HeadlessGLView(Size(100, 100));
  v->setTitle("made:" + title);
  return v;
}

TEST_F(GLViewTest, CreateUsesTheRegisteredFactory) {
  GLView* fallback = GLView::create("plain");
  EXPECT_EQ(fallback->getFrameSize(), Size(960, 640));
  EXPECT_EQ(fallback->getTitle(), "plain");
  delete fallback;

  GLView::setFactory(&makeNamedView);
  GLView* made = GLView::create("x");
  EXPECT_EQ(made->getTitle(), "made:x");
  delete made;
  // The factory is static, so it would otherwise still serve create() calls made after this test.
  GLView::setFactory(nullptr);
}

}  // namespace
