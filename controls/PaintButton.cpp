/*
 * Builds tap buttons and, for those made with continueClick, repeats TouchDown while they are
 * held. Each factory sets the background first, then finishCreate, and adds the button to m_pWorld
 * last, so the host receives it already placed. A press starts a scheduled callback keyed by
 * m_strImage, and the release cancels it by the same key.
 */
#include "controls/PaintButton.h"

#include <algorithm>
#include <new>

#include "controls/ControlHost.h"

using namespace engine;

ControlHost* PaintButton::m_pWorld = nullptr;

PaintButton::~PaintButton() = default;

void PaintButton::finishCreate(const std::string& image, Vec2 position, bool continueClick) {
  autorelease();
  setPosition(position);
  // The image name is also the key of the repeat timer, so it must not change between press and
  // release.
  m_strImage = image;
  m_bContinueClick = continueClick;
}

PaintButton* PaintButton::create(const std::string& image, Rect rect, Vec2 position,
                                 bool continueClick) {
  auto* button = new (std::nothrow) PaintButton();
  if (!button) return nullptr;
  button->initWithLabelAndBackgroundSprite(nullptr, NineSliceSprite::create(image, rect));
  button->finishCreate(image, position, continueClick);
  if (m_pWorld) m_pWorld->addControl(button);
  return button;
}

PaintButton* PaintButton::create2(const std::string& image, Vec2 position, bool continueClick) {
  auto* button = new (std::nothrow) PaintButton();
  if (!button) return nullptr;
  button->initWithLabelAndBackgroundSprite(nullptr, NineSliceSprite::create(image));
  button->finishCreate(image, position, continueClick);
  if (m_pWorld) m_pWorld->addControl(button);
  return button;
}

PaintButton* PaintButton::create(const std::string& image, Rect rect, Vec2 position,
                                 const std::string& title, int z, bool continueClick) {
  auto* button = new (std::nothrow) PaintButton();
  if (!button) return nullptr;
  Label* label = Label::createWithTTF(title, "", 30, Size(), TextHAlign::Center, TextVAlign::Top);
  label->setTextColor({255, 255, 255});
  label->setLocalZOrder(z);
  button->initWithLabelAndBackgroundSprite(label, NineSliceSprite::create(image, rect));
  button->setAdjustBackgroundImage(true);
  button->finishCreate(image, position, continueClick);
  // Unlike MoveButton, the order is set before addControl, and the same z goes to the label and
  // the button.
  button->setLocalZOrder(z);
  button->setPreferredSize(Size(142, 46));
  if (m_pWorld) m_pWorld->addControl(button);
  return button;
}

Vec2 clampedLocationInBackground(const Node* background, const Touch& touch) {
  if (!background) return {};
  Vec2 local = background->convertToNodeSpace(touch.getLocation());
  Size size = background->getContentSize();
  Vec2 anchor = background->getAnchorPoint();
  // Moves the origin from the sprite's corner to its anchor: in a 100 by 40 sprite anchored at
  // (0.5, 0.5), a touch at (80, 30) becomes (30, 10). Only x is clamped below; y may lie outside
  // the sprite.
  local = local - Vec2(size.width * anchor.x, size.height * anchor.y);
  local.x = std::clamp(local.x, 0.0f, size.width);
  return local;
}

Vec2 PaintButton::locationFromTouch(const Touch& touch) const {
  return clampedLocationInBackground(getBackgroundSprite(), touch);
}

void PaintButton::startContinueClick(float) {
  // Checked on every tick, because the button may be disabled or hidden while held; such a tick
  // sends nothing, but the timer keeps running.
  if (isPushed() && isEnabled() && isVisibleInTree()) {
    sendActionsForControlEvents(ControlEvent::TouchDown);
  }
}

bool PaintButton::onTouchBegan(Touch& touch) {
  bool accepted = ControlButton::onTouchBegan(touch);
  // The handler may have torn the screen down; a detached button repeats nothing.
  if (accepted && m_bContinueClick && isRunning()) {
    // The base class has already handled the press, so these are extra TouchDown events: after 0.1
    // s, one about every 0.05 s until the release.
    schedule([this](float dt) { startContinueClick(dt); }, m_strImage, 0.05f, Node::kRepeatForever,
             0.1f);
  }
  return accepted;
}

void PaintButton::onTouchEnded(Touch& touch) {
  ControlButton::onTouchEnded(touch);
  if (m_bContinueClick) unschedule(m_strImage);
}
