/*
 * Makes draggable pictures and moves them with the finger. The two create overloads differ only in
 * how the background is cut, then share finishCreate, which hands the button to the static host
 * m_pWorld. While that host is null, new buttons are returned without being added and drags go
 * unreported.
 */
#include "controls/MoveButton.h"

#include <new>

#include "controls/ControlHost.h"

using namespace engine;

ControlHost* MoveButton::m_pWorld = nullptr;

MoveButton::~MoveButton() = default;

MoveButton* MoveButton::finishCreate(MoveButton* button, Vec2 position, int z) {
  button->autorelease();
  button->setPosition(position);
  if (m_pWorld) m_pWorld->addControl(button);
  // Set after the button is added, so a non-zero z has the last word; 0 keeps whatever order
  // addControl left.
  if (z != 0) button->setLocalZOrder(z);
  return button;
}

MoveButton* MoveButton::create(const std::string& image, Vec2 position, int z) {
  auto* button = new (std::nothrow) MoveButton();
  if (!button) return nullptr;
  button->initWithLabelAndBackgroundSprite(nullptr, NineSliceSprite::create(image));
  return finishCreate(button, position, z);
}

MoveButton* MoveButton::create(const std::string& image, Rect rect, Vec2 position, int z) {
  auto* button = new (std::nothrow) MoveButton();
  if (!button) return nullptr;
  button->initWithLabelAndBackgroundSprite(nullptr, NineSliceSprite::create(image, rect));
  return finishCreate(button, position, z);
}

void MoveButton::onTouchMoved(Touch& touch) {
  // The button does not jump to the finger: it follows only while the finger
  // is over it.
  if (!isTouchInside(touch)) return;
  if (!isEnabled() || !isVisible()) return;
  Node* parent = getParent();
  setPosition(parent ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation());
  // The position is already updated here, so the host can read the new place from the button.
  if (m_pWorld) m_pWorld->onMoveButton(this);
}

void MoveButton::onTouchEnded(Touch& touch) { ControlButton::onTouchEnded(touch); }
