/*
 * Common ground for touchable widgets: keeps lists of handlers by event, tests touches against the
 * node's box, and drops the pressed state when the control is disabled or leaves the scene. The
 * touch methods here send no events; a derived class does that through
 * sendActionsForControlEvents().
 */
#include <engine/Control.h>

namespace engine {

Control::Control() { setCascadeOpacityEnabled(true); }

void Control::setEnabled(bool enabled) {
  m_enabled = enabled;
  if (!enabled) {
    m_pushed = false;
    setHighlighted(false);
  }
}

void Control::addTargetWithActionForControlEvents(ControlHandler handler, ControlEvent event) {
  if (handler) m_handlers[event].push_back(std::move(handler));
}

void Control::removeAllTargets() { m_handlers.clear(); }

void Control::sendActionsForControlEvents(ControlEvent event) {
  auto it = m_handlers.find(event);
  if (it == m_handlers.end()) return;
  // A handler may tear down this control (or its whole screen) or change
  // the handler list; both the list and the control must outlive the loop.
  const std::vector<ControlHandler> handlers = it->second;
  retain();
  for (const ControlHandler& h : handlers) h(this, event);
  // This may destroy the control, so a caller must not touch its members after sending unless it
  // holds a reference.
  release();
}

std::size_t Control::targetCount(ControlEvent event) const {
  auto it = m_handlers.find(event);
  return it == m_handlers.end() ? 0 : it->second.size();
}

bool Control::isTouchInside(const Touch& touch) const {
  const Node* parent = getParent();
  // The bounding box is in the parent's space, so the touch is converted to that space and not to
  // the control's own. Without a parent its location is used as it is.
  const Vec2 p = parent ? parent->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
  return getBoundingBox().containsPoint(p);
}

Vec2 Control::getTouchLocation(const Touch& touch) const {
  return convertToNodeSpace(touch.getLocation());
}

bool Control::onTouchBegan(Touch& touch) {
  return m_enabled && isVisibleInTree() && isTouchInside(touch);
}

void Control::onTouchMoved(Touch&) {}
void Control::onTouchEnded(Touch&) {}
void Control::onTouchCancelled(Touch&) {}

void Control::onExit() {
  TouchDispatcher::instance().forget(this);
  m_pushed = false;
  setHighlighted(false);
  Node::onExit();
}

}  // namespace engine
