// Mouse, fingers and window events as the game sees them, including where a
// click lands once the design area is scaled into a larger frame.
#include <engine/Engine.h>
#include <engine_sdl/SdlInput.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine_sdl::PlatformEvent;
using engine_sdl::SdlInput;
using Kind = PlatformEvent::Kind;
using engine::TouchPhase;

// Builds raw SDL events by hand, passes them through SdlInput::translate and checks the
// PlatformEvents that come out. SdlInput remembers the held button, the fingers that are down and
// whether the window is in the background, so the order within an event list matters and each test
// starts with a new one. The views have no window: a frame of the given size with the 960 x 640
// design area fitted inside it. ClickTest goes further and dispatches the resulting touches to
// controls in a running scene.
engine::HeadlessGLView* makeView(float w, float h) {
  auto* view = new engine::HeadlessGLView(engine::Size(w, h));
  view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
  return view;
}

// `which` names the mouse an event came from. SDL_TOUCH_MOUSEID there marks one that SDL made up
// from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// Finger positions are fractions of the window from 0 to 1 with y pointing down, unlike the
// mouse's window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// `repeat` is nonzero for the presses SDL sends while a key is kept down.
SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Runs all events through the same `input`, so state carries from one to the next and also into a
// later call. An ignored event adds nothing, so the result can be shorter than the list.
std::vector<PlatformEvent> feed(SdlInput& input, const engine::GLView& view,
                                const std::vector<SDL_Event>& events, float pixelsPerPoint = 1) {
  std::vector<PlatformEvent> out;
  for (const SDL_Event& e : events) input.translate(e, view, pixelsPerPoint, out);
  return out;
}

void expectNear(engine::Vec2 got, engine::Vec2 want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

TEST(SdlInput, MouseIsTouchZeroOnlyWhileAButtonIsHeld) {
  std::unique_ptr<engine::GLView> view(makeView(960, 640));
  SdlInput input;
  // Seven events give three touches. The right button neither starts a second touch nor ends the
  // left button's, and motion after the release counts as hovering again.
  auto out = feed(input, *view,
                  {mouseMotion(5, 5),  // hovering does nothing
                   mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseMotion(110, 50),
                   mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),  // already down
                   mouseButton(SDL_MOUSEBUTTONUP, 2, 2, SDL_BUTTON_RIGHT),    // not our button
                   mouseButton(SDL_MOUSEBUTTONUP, 120, 60), mouseMotion(130, 70)});
  ASSERT_EQ(out.size(), 3u);
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
  // Worked out for the first: the design area is 640 high, so a click 40 below the top is at 640 -
  // 40 = 600.
  const engine::Vec2 where[] = {{100, 600}, {110, 590}, {120, 580}};  // y flips: origin bottom-left
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out[i].kind, Kind::Touch);
    EXPECT_EQ(out[i].touchId, SdlInput::kMouseTouch);
    EXPECT_EQ(out[i].phase, phases[i]);
    expectNear(out[i].design, where[i]);
  }
  EXPECT_FALSE(input.mouseHeld());
}

TEST(SdlInput, MouseEventsMadeFromFingersAreLeftToTheFingers) {
  std::unique_ptr<engine::GLView> view(makeView(960, 640));
  SdlInput input;
  // SDL can send both a finger event and a mouse event for the same contact. Passing on both would
  // make two touches of it.
  auto out = feed(input, *view,
                  {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                   mouseMotion(20, 20, SDL_TOUCH_MOUSEID),
                   mouseButton(SDL_MOUSEBUTTONUP, 20, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(out.empty());
}

TEST(SdlInput, HighDensityScreensScaleMouseCoordinates) {
  std::unique_ptr<engine::GLView> view(makeView(1920, 1280));  // a 960 x 640 window at 2x
  SdlInput input;
  // The mouse reports 480, 320 in window points. Times 2 that is pixel 960, 640, the middle of the
  // frame, and so the middle of the design area.
  auto out = feed(input, *view, {mouseButton(SDL_MOUSEBUTTONDOWN, 480, 320)}, 2.0f);
  ASSERT_EQ(out.size(), 1u);
  expectNear(out[0].design, {480, 320});
}

TEST(SdlInput, FingersAreNumberedAndScaledToTheFrame) {
  std::unique_ptr<engine::GLView> view(makeView(1920, 1080));
  SdlInput input;
  auto out = feed(input, *view,
                  {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 12, 0.25f, 1.0f),
                   finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f),  // never went down
                   finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f), finger(SDL_FINGERUP, 12, 0.25f, 1.0f),
                   finger(SDL_FINGERUP, 77, 0.5f, 0.25f)});
  ASSERT_EQ(out.size(), 5u);
  // Touch ids follow the order in which fingers go down, not SDL's own 77 and 12. A finger keeps
  // its id through moves and release.
  EXPECT_EQ(out[0].touchId, SdlInput::kFirstFinger);
  EXPECT_EQ(out[1].touchId, SdlInput::kFirstFinger + 1);
  EXPECT_EQ(out[2].touchId, SdlInput::kFirstFinger);
  EXPECT_EQ(out[2].phase, TouchPhase::Moved);
  EXPECT_EQ(out[3].phase, TouchPhase::Ended);
  EXPECT_EQ(out[3].touchId, SdlInput::kFirstFinger + 1);
  expectNear(out[0].design, {480, 320});
  // The frame allows a scale of 2 across but 1080 / 640 = 1.6875 down, and the smaller one wins.
  // The design area is then 1620 pixels wide, with a 150 pixel border on each side. A quarter of
  // 1920 is pixel 480, less the border 330, which is about 195.6 in design points.
  expectNear(out[1].design, {(480 - 150) / 1.6875f, 0});
  expectNear(out[2].design, {480, 480});
}

TEST(SdlInput, OnlyLifecycleTransitionsAreReported) {
  std::unique_ptr<engine::GLView> view(makeView(960, 640));
  SdlInput input;
  auto out = feed(input, *view,
                  {window(SDL_WINDOWEVENT_SHOWN),  // already in the foreground
                   window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                   window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN),
                   window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)});
  std::vector<Kind> kinds;
  for (const auto& e : out) kinds.push_back(e.kind);
  // Minimized and hidden both mean background, restored and shown both mean foreground. Only a
  // change of state is reported, so seven window events give four.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::EnterBackground, Kind::EnterForeground,
                                      Kind::EnterBackground, Kind::EnterForeground}));
  EXPECT_FALSE(input.inBackground());
}

TEST(SdlInput, WindowAndKeyboardCommands) {
  std::unique_ptr<engine::GLView> view(makeView(960, 640));
  SdlInput input;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto out =
      feed(input, *view,
           {key(SDLK_F11), key(SDLK_F11, 0, 1), key(SDLK_RETURN), key(SDLK_RETURN, KMOD_LALT),
            key(SDLK_KP_ENTER, KMOD_RALT), key(SDLK_a, KMOD_ALT),
            window(SDL_WINDOWEVENT_SIZE_CHANGED), window(SDL_WINDOWEVENT_CLOSE), quit});
  std::vector<Kind> kinds;
  for (const auto& e : out) kinds.push_back(e.kind);
  // The three toggles come from F11, left Alt with Return and right Alt with keypad Enter. A
  // repeated F11, Return alone and Alt with A give nothing. Closing the window and SDL_QUIT each
  // report a Quit.
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::ToggleFullscreen, Kind::ToggleFullscreen,
                               Kind::ToggleFullscreen, Kind::Resized, Kind::Quit, Kind::Quit}));
}

// A control that notes the touches it is offered and claims those inside it.
class FakeControl : public engine::Control {
 public:
  // The new control is autoreleased, so a test adds it to a scene and doesn't delete it.
  static FakeControl* create() {
    auto* c = new FakeControl;
    c->autorelease();
    return c;
  }
  bool onTouchBegan(engine::Touch& touch) override {
    // The base class decides whether the touch is inside. A refused touch isn't recorded, so the
    // size of `began` counts hits only.
    if (!engine::Control::onTouchBegan(touch)) return false;
    began.push_back(touch.getLocation());
    return true;
  }
  void onTouchEnded(engine::Touch& touch) override { ended.push_back(touch.getLocation()); }
  std::vector<engine::Vec2> began, ended;
};

class ClickTest : public ::testing::TestWithParam<engine::Size> {
 protected:
  // The Director is shared by all tests. Resetting it and taking the view away keeps this frame
  // size's scene out of the next run.
  void TearDown() override {
    engine::Director::instance().reset();
    engine::Director::instance().setOpenGLView(nullptr);
  }
};

TEST_P(ClickTest, AClickAtADesignPointsPixelReachesTheControlThere) {
  const engine::Size frame = GetParam();
  auto* view = makeView(frame.width, frame.height);
  engine::Director::instance().setOpenGLView(view);
  auto* scene = engine::Scene::create();
  auto* button = FakeControl::create();
  // 53 points wide and centred on its position, the button reaches 26.5 to each side. Below, an
  // offset of 25 therefore hits and one of 30 misses.
  button->setContentSize({53, 53});
  button->setPosition(476.5f, 252.5f);  // the intro's continue button
  scene->addChild(button);
  auto* corner = FakeControl::create();
  corner->setContentSize({53, 53});
  corner->setPosition(30, 30);  // the back button, next to the border
  scene->addChild(corner);
  engine::Director::instance().runWithScene(scene);

  SdlInput input;
  auto click = [&](engine::Vec2 pixel) {
    // SDL mouse positions are whole numbers, so the pixel is rounded and the click can land
    // slightly off the design point asked for.
    int x = int(std::lround(pixel.x)), y = int(std::lround(pixel.y));
    for (const PlatformEvent& e :
         feed(input, *view,
              {mouseButton(SDL_MOUSEBUTTONDOWN, x, y), mouseButton(SDL_MOUSEBUTTONUP, x, y)}))
      engine::TouchDispatcher::instance().dispatch(e.touchId, e.phase, e.design);
  };
  click(view->designToFramePixel({476.5f, 252.5f}));
  click(view->designToFramePixel({476.5f + 25, 252.5f - 25}));  // near its corner
  click(view->designToFramePixel({476.5f + 30, 252.5f}));       // just beside it
  ASSERT_EQ(button->began.size(), 2u);
  ASSERT_EQ(button->ended.size(), 2u);
  // Allows for that rounding. At 1920 x 1080 one pixel is 1 / 1.6875, about 0.59 design points.
  const float pixel = 1 / view->getScaleX();  // one pixel in design points
  expectNear(button->began[0], {476.5f, 252.5f}, pixel);
  expectNear(button->began[1], {501.5f, 227.5f}, pixel);

  click(view->designToFramePixel({30, 30}));
  EXPECT_EQ(corner->began.size(), 1u);
  // Only a frame with borders at the sides gets here. For 1920 x 1080 the design area starts at
  // pixel 150 and the click goes to 75; in the other two sizes it starts at the left edge.
  if (view->getViewportRect().minX() > 1) {
    // A click in the black border beside the back button is outside the design area.
    click({view->getViewportRect().minX() / 2, view->designToFramePixel({30, 30}).y});
    EXPECT_EQ(corner->began.size(), 1u);
  }
}

// The three sizes cover an exact fit, borders left and right, and borders above and below: 1024 x
// 768 scales by 1024 / 960, which fills only about 683 of the 768 rows.
INSTANTIATE_TEST_SUITE_P(Frames, ClickTest,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1920, 1080),
                                           engine::Size(1024, 768)));

}  // namespace
