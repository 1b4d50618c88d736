#pragma once

#include <engine/Label.h>
#include <engine/Node.h>
#include <engine/Sprite.h>
#include <engine/Touch.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class ControlEvent {
  TouchDown,
  DragInside,
  DragOutside,
  DragEnter,
  DragExit,
  TouchUpInside,
  TouchUpOutside,
  TouchCancel,
  ValueChanged,
};

class Control;
using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;

// A node that takes touches. The touch dispatcher offers a began touch to the
// topmost control (reverse draw order) that is enabled and visible with visible
// ancestors; the first whose onTouchBegan returns true claims it and gets the
// touch's moves and end. Any number of targets may be added per event.
class Control : public Node {
 public:
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  void setSelected(bool s) { m_selected = s; }
  bool isSelected() const { return m_selected; }
  virtual void setHighlighted(bool h) { m_highlighted = h; }
  bool isHighlighted() const { return m_highlighted; }
  bool isPushed() const { return m_pushed; }

  void addTargetWithActionForControlEvents(ControlHandler handler, ControlEvent event);
  void removeAllTargets();
  // Runs the targets of an event (copy first: a handler may remove the control).
  void sendActionsForControlEvents(ControlEvent event);
  std::size_t targetCount(ControlEvent event) const;

  // True when the touch lies inside the control's bounding box (edges included).
  bool isTouchInside(const Touch& touch) const;
  Vec2 getTouchLocation(const Touch& touch) const;  // in node space

  // Touch handling; subclasses override and usually call the base.
  virtual bool onTouchBegan(Touch& touch);
  virtual void onTouchMoved(Touch& touch);
  virtual void onTouchEnded(Touch& touch);
  virtual void onTouchCancelled(Touch& touch);

  bool isControl() const override { return true; }
  void onExit() override;

 protected:
  Control();
  bool m_enabled = true;
  bool m_selected = false;
  bool m_highlighted = false;
  bool m_pushed = false;

 private:
  std::map<ControlEvent, std::vector<ControlHandler>> m_handlers;
};

// A push button: a nine-slice background, an optional title label on top, the
// size of the background (or of the title plus margins when the background is
// adjusted to it, or the preferred size if larger). Darkened while pushed.
class ControlButton : public Control {
 public:
  static ControlButton* create(NineSliceSprite* background);
  static ControlButton* create(Label* title, NineSliceSprite* background);
  ~ControlButton() override;

  NineSliceSprite* getBackgroundSprite() const { return m_background; }
  Label* getTitleLabel() const { return m_title; }
  void setAdjustBackgroundImage(bool adjust);
  void setPreferredSize(Size s);
  Size getPreferredSize() const { return m_preferredSize; }
  void setHighlighted(bool h) override;

  bool onTouchBegan(Touch& touch) override;
  void onTouchMoved(Touch& touch) override;
  void onTouchEnded(Touch& touch) override;
  void onTouchCancelled(Touch& touch) override;

  const char* kind() const override { return "button"; }
  std::string imageName() const override;
  std::string text() const override;

 protected:
  ControlButton();
  bool initWithLabelAndBackgroundSprite(Label* title, NineSliceSprite* background);
  void needsLayout();

 private:
  NineSliceSprite* m_background = nullptr;
  Label* m_title = nullptr;
  bool m_adjustBackground = false;
  Size m_preferredSize;
  bool m_wasInside = false;
};

// A horizontal slider: background, progress bar clipped to the value, thumb.
class ControlSlider : public Control {
 public:
  static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
  ~ControlSlider() override;
  void setValue(float v);
  float getValue() const { return m_value; }
  void setMinimumValue(float v);
  void setMaximumValue(float v);
  float getMinimumValue() const { return m_min; }
  float getMaximumValue() const { return m_max; }
  Sprite* getBackgroundSprite() const { return m_background; }
  Sprite* getProgressSprite() const { return m_progress; }
  Sprite* getThumbSprite() const { return m_thumb; }

  bool onTouchBegan(Touch& touch) override;
  void onTouchMoved(Touch& touch) override;
  void onTouchEnded(Touch& touch) override;

  const char* kind() const override { return "slider"; }
  std::string imageName() const override;

 protected:
  ControlSlider();
  bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);
  void layout();

 private:
  float valueForLocation(Vec2 local) const;
  Sprite* m_background = nullptr;
  Sprite* m_progress = nullptr;
  Sprite* m_thumb = nullptr;
  float m_value = 0, m_min = 0, m_max = 1;
};

// Routes touches to controls (see Control). Touches are queued by the shell
// and delivered at the start of a frame; none are delivered during a screen
// transition (a touch begun then is dropped, with its later moves and end).
class TouchDispatcher {
 public:
  static TouchDispatcher& instance();
  void queue(int id, TouchPhase phase, Vec2 designPoint);
  // Called by the director each frame; inline for the frames (most) that
  // bring no touch.
  void deliverQueued() {
    if (!m_queue.empty()) deliverAll();
  }
  void dispatch(int id, TouchPhase phase, Vec2 designPoint);  // immediate
  void cancelAll();
  void forget(Control* control);  // the control is going away
  std::size_t activeTouches() const { return m_claims.size(); }

 private:
  struct Pending {
    int id;
    TouchPhase phase;
    Vec2 point;
  };
  struct Claim {
    int id;
    Control* control;  // retained while claimed
    Touch touch;
  };
  void deliverAll();
  std::vector<Pending> m_queue;
  std::vector<Claim> m_claims;
  std::vector<Control*> m_candidates;  // storage for a touch's candidate controls
};

}  // namespace engine
