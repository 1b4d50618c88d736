/*
 * Checks how touches reach controls: which one claims a touch, what events it then gets, and when
 * a touch is dropped. Buttons made by the fixture write each event to a shared log, so a test can
 * compare the whole sequence at once, including events that must not appear. Most tests call
 * `dispatch`, which acts immediately; the transition test uses `queue`, whose touches are
 * delivered when a frame runs. Positions are in scene units, and a button reaches 26.5 units
 * either side of its position.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class TouchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FileUtils::instance().addSearchPath(scratch().string());
    writePng("button.png", 53, 53);
    scene = startScene();
  }

  // A 53x53 button that logs "<name> <event>" for every event.
  ControlButton* button(const std::string& name, Vec2 at, Node* parent = nullptr, int z = 0) {
    ControlButton* b = ControlButton::create(NineSliceSprite::create("button.png"));
    b->setPosition(at);
    (parent ? parent : scene)->addChild(b, z);
    const ControlEvent all[] = {ControlEvent::TouchDown,      ControlEvent::DragInside,
                                ControlEvent::DragOutside,    ControlEvent::DragEnter,
                                ControlEvent::DragExit,       ControlEvent::TouchUpInside,
                                ControlEvent::TouchUpOutside, ControlEvent::TouchCancel};
    for (ControlEvent e : all) {
      // One registration per event, with the name copied into the callback so that it outlives
      // this call. ValueChanged is left out, as the slider test listens for it itself.
      b->addTargetWithActionForControlEvents(
          [this, name](Ref*, ControlEvent ev) { log.push_back(name + " " + eventName(ev)); }, e);
    }
    return b;
  }

  static std::string eventName(ControlEvent e) {
    switch (e) {
      case ControlEvent::TouchDown:
        return "down";
      case ControlEvent::DragInside:
        return "inside";
      case ControlEvent::DragOutside:
        return "outside";
      case ControlEvent::DragEnter:
        return "enter";
      case ControlEvent::DragExit:
        return "exit";
      case ControlEvent::TouchUpInside:
        return "up-inside";
      case ControlEvent::TouchUpOutside:
        return "up-outside";
      case ControlEvent::TouchCancel:
        return "cancel";
      case ControlEvent::ValueChanged:
        return "value";
    }
    return "?";
  }

  // Began and Ended reach the dispatcher back to back with no frame between them, so a hit logs
  // "down" and then "up-inside".
  static void tap(Vec2 p, int id = 0) {
    TouchDispatcher::instance().dispatch(id, TouchPhase::Began, p);
    TouchDispatcher::instance().dispatch(id, TouchPhase::Ended, p);
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

using Events = std::vector<std::string>;

struct HitCase {
  Vec2 point;
  bool accepted;
};

TEST_F(TouchTest, ButtonAcceptsTouchesInsideItsBoxEdgesIncluded) {
  ControlButton* b = button("b", {30, 30});
  EXPECT_EQ(b->getContentSize(), Size(53, 53));
  // Centred on 30 with a half width of 26.5, the box runs from 3.5 to 56.5 on both axes. Both
  // exact edges count as inside, while 3 and 57 fall just outside.
  const HitCase cases[] = {
      {{5, 5}, true},     {{56, 56}, true},    {{57, 30}, false}, {{30, 57}, false},
      {{3.5f, 30}, true}, {{56.5f, 30}, true}, {{3, 30}, false},  {{30, 30}, true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    Touch t(0, c.point);
    EXPECT_EQ(b->onTouchBegan(t), c.accepted);
    // Puts the button back to rest before the next point, so that no case depends on the one
    // before it.
    b->onTouchCancelled(t);
  }
}

TEST_F(TouchTest, HitTestUsesTheParentsSpace) {
  Node* holder = Node::create();
  holder->setPosition(100, 200);
  holder->setScale(2);
  scene->addChild(holder);
  button("b", {0, 0}, holder);
  // The holder doubles distances, so these taps land 26 and 27 units from the centre in the
  // button's own space. With a half width of 26.5, the first hits and the second misses; a test
  // done in scene units would accept both.
  tap({100 + 2 * 26, 200});
  tap({100 + 2 * 27, 200});
  EXPECT_EQ(log, (Events{"b down", "b up-inside"}));
}

TEST_F(TouchTest, TopmostControlWins) {
  Node* low = Node::create();
  Node* high = Node::create();
  // The higher parent is added first, so its z of 5 has to decide and not the order of adding.
  scene->addChild(high, 5);
  scene->addChild(low, 1);
  button("under", {100, 100}, low);
  button("over", {110, 100}, high);
  button("tie-first", {300, 100});
  button("tie-second", {310, 100});
  // Both buttons of a pair cover the tapped point: 105 lies in 73.5..126.5 and in 83.5..136.5. In
  // the second pair z is equal, and the button added later wins.
  tap({105, 100});
  tap({305, 100});
  EXPECT_EQ(log,
            (Events{"over down", "over up-inside", "tie-second down", "tie-second up-inside"}));
}

TEST_F(TouchTest, HiddenOrDisabledControlsAreSkipped) {
  button("below", {100, 100});
  Node* hiddenParent = Node::create();
  scene->addChild(hiddenParent, 1);
  button("hidden", {100, 100}, hiddenParent);
  // The button's own flag stays visible; being under a hidden parent is enough to take it out of
  // the search.
  hiddenParent->setVisible(false);
  ControlButton* disabled = button("disabled", {100, 100}, nullptr, 2);
  disabled->setEnabled(false);
  tap({100, 100});
  EXPECT_EQ(log, (Events{"below down", "below up-inside"}));
}

TEST_F(TouchTest, ClaimingControlGetsTheMovesAndTheEnd) {
  ControlButton* b = button("b", {100, 100});
  button("other", {200, 100});
  TouchDispatcher& d = TouchDispatcher::instance();
  d.dispatch(3, TouchPhase::Began, {100, 100});
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(d.activeTouches(), 1u);
  d.dispatch(3, TouchPhase::Moved, {110, 100});
  // Leaves the box, which ends at 126.5, and lands on the other button. The claimer still gets the
  // move, as "exit" alone; "outside" comes with the next move that stays out.
  d.dispatch(3, TouchPhase::Moved, {200, 100});
  EXPECT_FALSE(b->isHighlighted());
  d.dispatch(3, TouchPhase::Moved, {210, 100});
  d.dispatch(3, TouchPhase::Moved, {120, 100});
  // The touch was back inside at 120, so this jumps out and ends in one step. It gives
  // "up-outside" with no "exit" before it.
  d.dispatch(3, TouchPhase::Ended, {200, 100});
  EXPECT_EQ(log, (Events{"b down", "b inside", "b exit", "b outside", "b enter", "b up-outside"}));
  EXPECT_FALSE(b->isPushed());
  EXPECT_EQ(d.activeTouches(), 0u);
}

TEST_F(TouchTest, CancelReachesTheClaimer) {
  button("b", {100, 100});
  TouchDispatcher& d = TouchDispatcher::instance();
  d.dispatch(1, TouchPhase::Began, {100, 100});
  d.dispatch(1, TouchPhase::Cancelled, {100, 100});
  // The cancel has already released the claim, so this late end finds no owner and logs nothing.
  d.dispatch(1, TouchPhase::Ended, {100, 100});
  EXPECT_EQ(log, (Events{"b down", "b cancel"}));
}

TEST_F(TouchTest, RemovedClaimerIsForgotten) {
  ControlButton* b = button("b", {100, 100});
  TouchDispatcher& d = TouchDispatcher::instance();
  d.dispatch(0, TouchPhase::Began, {100, 100});
  // Removal drops the claim at once, without a cancel event, so the end below has nobody to go to.
  b->removeFromParent();
  EXPECT_EQ(d.activeTouches(), 0u);
  d.dispatch(0, TouchPhase::Ended, {100, 100});
  EXPECT_EQ(log, (Events{"b down"}));
}

TEST_F(TouchTest, NothingIsDeliveredDuringATransition) {
  // The outgoing screen's button stays under the finger for the whole slide,
  // while the incoming one's is still sliding down from above.
  button("old", {100, 100});
  Scene* next = Scene::create();
  Director::instance().replaceScene(next, 0.5f);
  // The parent is passed explicitly because `scene` still points to the outgoing screen.
  button("new", {100, 100}, next);
  TouchDispatcher& d = TouchDispatcher::instance();
  d.queue(0, TouchPhase::Began, {100, 100});
  runFrames(1);
  EXPECT_EQ(d.activeTouches(), 0u);
  runFrames(40);  // the slide is over
  ASSERT_FALSE(Director::instance().isInTransition());
  // The new button is now under this point, but it never claimed the touch, so an end alone must
  // not press it.
  d.queue(0, TouchPhase::Ended, {100, 100});
  runFrames(1);
  EXPECT_TRUE(log.empty()) << "the end of a touch begun mid-slide is dropped too";
  d.queue(0, TouchPhase::Began, {100, 100});
  // Both phases wait in the queue and a single frame delivers them in order, so a quick tap is not
  // lost.
  d.queue(0, TouchPhase::Ended, {100, 100});
  runFrames(1);
  EXPECT_EQ(log, (Events{"new down", "new up-inside"}));
}

TEST_F(TouchTest, SliderFollowsTheTouchWithinItsRange) {
  writePng("bar.png", 200, 20);
  writePng("thumb.png", 20, 20);
  ControlSlider* s = ControlSlider::create(Sprite::create("bar.png"), Sprite::create("bar.png"),
                                           Sprite::create("thumb.png"));
  s->setPosition(480, 320);  // spans x 380..580
  s->setMinimumValue(10);
  s->setMaximumValue(20);
  scene->addChild(s);
  int changes = 0;
  s->addTargetWithActionForControlEvents([&](Ref*, ControlEvent) { ++changes; },
                                         ControlEvent::ValueChanged);
  TouchDispatcher& d = TouchDispatcher::instance();
  d.dispatch(0, TouchPhase::Began, {430, 320});
  // (430 - 380) / 200 is a quarter of the bar, and a quarter of the way from 10 to 20 is 12.5.
  EXPECT_FLOAT_EQ(s->getValue(), 12.5f);
  EXPECT_FLOAT_EQ(s->getProgressSprite()->getScaleX(), 0.25f);
  d.dispatch(0, TouchPhase::Moved, {900, 320});
  EXPECT_FLOAT_EQ(s->getValue(), 20);
  d.dispatch(0, TouchPhase::Ended, {900, 320});
  // Press and move each changed the value; the end came at the same point and adds no third event.
  EXPECT_EQ(changes, 2);

  s->setValue(-5);
  EXPECT_FLOAT_EQ(s->getValue(), 10);
  s->setEnabled(false);
  // On an enabled slider this point would give 17.5, so a value still at 10 shows that the touch
  // was refused.
  d.dispatch(0, TouchPhase::Began, {530, 320});
  EXPECT_FLOAT_EQ(s->getValue(), 10);
  EXPECT_EQ(d.activeTouches(), 0u);
}

}  // namespace
