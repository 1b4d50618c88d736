/*
 * A push button made of a nine-slice background and an optional title, both centred in a size
 * worked out by needsLayout(). A touch that begins inside sets the pushed state; later moves and
 * the end of the touch are turned into control events by comparing where the finger is with where
 * it was. Each touch method updates its state before sending, because a handler may tear the
 * button down.
 */
#include <engine/Control.h>

#include <algorithm>

namespace engine {

namespace {

// Room around the title when the background is fitted to it (per side).
constexpr float kTitleMarginX = 12;
constexpr float kTitleMarginY = 6;
constexpr Color3B kHighlightTint{180, 180, 180};

}  // namespace

ControlButton::ControlButton() = default;

ControlButton::~ControlButton() {
  if (m_background) m_background->release();
  if (m_title) m_title->release();
}

ControlButton* ControlButton::create(NineSliceSprite* background) {
  return create(nullptr, background);
}

ControlButton* ControlButton::create(Label* title, NineSliceSprite* background) {
  if (!background) return nullptr;
  ControlButton* b = new ControlButton();
  b->initWithLabelAndBackgroundSprite(title, background);
  b->autorelease();
  return b;
}

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, NineSliceSprite* background) {
  m_background = background;
  // The button keeps its own reference besides the one it has as a parent, so the pointer stays
  // valid until the destructor releases it.
  m_background->retain();
  addChild(m_background, -1);
  if (title) {
    m_title = title;
    m_title->retain();
    addChild(m_title, 1);
  }
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  needsLayout();
  return true;
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
  m_adjustBackground = adjust;
  needsLayout();
}

void ControlButton::setPreferredSize(Size s) {
  m_preferredSize = s;
  needsLayout();
}

void ControlButton::needsLayout() {
  Size size = m_background->getOriginalSize();
  if (m_adjustBackground && m_title) {
    const Size t = m_title->getContentSize();
    size = Size(t.width + 2 * kTitleMarginX, t.height + 2 * kTitleMarginY);
  }
  // The preferred size is a minimum, not a fixed size. With a fitted 100 x 20 title the size is
  // 124 x 32 after the margins; a preferred size of 150 x 30 then makes it 150 x 32.
  size.width = std::max(size.width, m_preferredSize.width);
  size.height = std::max(size.height, m_preferredSize.height);
  setContentSize(size);
  const Vec2 centre(size.width / 2, size.height / 2);
  m_background->setContentSize(size);
  m_background->setAnchorPoint({0.5f, 0.5f});
  m_background->setPosition(centre);
  if (m_title) {
    m_title->setAnchorPoint({0.5f, 0.5f});
    m_title->setPosition(centre);
  }
}

void ControlButton::setHighlighted(bool h) {
  Control::setHighlighted(h);
  if (m_background) m_background->setColor(h ? kHighlightTint : Color3B{});
}

bool ControlButton::onTouchBegan(Touch& touch) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisibleInTree()) return false;
  m_pushed = true;
  // The touch has just been found inside, so a first move that lands outside reports DragExit
  // rather than DragOutside.
  m_wasInside = true;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEvent::TouchDown);
  return true;
}

void ControlButton::onTouchMoved(Touch& touch) {
  if (!isEnabled() || !isPushed() || isSelected()) return;
  const bool inside = isTouchInside(touch);
  const bool wasInside = m_wasInside;
  // Stored before any event goes out, for the next move to compare with. A finger that leaves,
  // stays out for one move and returns gives DragExit, DragOutside, DragEnter.
  m_wasInside = inside;
  setHighlighted(inside);
  // Crossing the edge reports the crossing; staying on one side reports that.
  if (inside)
    sendActionsForControlEvents(wasInside ? ControlEvent::DragInside : ControlEvent::DragEnter);
  else
    sendActionsForControlEvents(wasInside ? ControlEvent::DragExit : ControlEvent::DragOutside);
}

void ControlButton::onTouchEnded(Touch& touch) {
  m_pushed = false;
  // The tint is gone before the handlers run, wherever the finger was lifted; only the event tells
  // inside from outside.
  setHighlighted(false);
  sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside
                                                   : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch&) {
  m_pushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEvent::TouchCancel);
}

std::string ControlButton::imageName() const {
  return m_background ? m_background->imageName() : std::string();
}

std::string ControlButton::text() const { return m_title ? m_title->getString() : std::string(); }

}  // namespace engine
