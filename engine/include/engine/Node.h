#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

// Base of everything on screen. Children are kept sorted by local z-order
// (ties in order of arrival) and drawn and hit-tested in that order.
// Rotation is in degrees, clockwise positive. Position is the anchor point's
// place in the parent's space; the anchor is a fraction of the content size.
class Node : public Ref {
 public:
  static Node* create();
  ~Node() override;

  // --- tree ---
  virtual void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  // Removes the child; with cleanup its actions and timers (and its subtree's)
  // are stopped.
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  Node* getParent() const { return m_parent; }
  const std::vector<Node*>& getChildren() const;  // in draw order
  Node* getChildByTag(int tag) const;

  // --- placement ---
  // Neither this nor setContentSize is virtual: every world step places every
  // body's sprite, and every picture change of an animation sizes one.
  void setPosition(Vec2 p) { m_position = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setAnchorPoint(Vec2 a) { m_anchor = a; }
  Vec2 getAnchorPoint() const { return m_anchor; }
  void setContentSize(Size s) { m_contentSize = s; }
  Size getContentSize() const { return m_contentSize; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZ; }
  void setRotation(float degrees) { m_rotation = degrees; }
  float getRotation() const { return m_rotation; }
  void setScale(float s) { m_scaleX = m_scaleY = s; }
  void setScaleX(float s) { m_scaleX = s; }
  void setScaleY(float s) { m_scaleY = s; }
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

  // --- appearance ---
  virtual void setOpacity(uint8_t o) { m_opacity = o; }
  uint8_t getOpacity() const { return m_opacity; }
  // When set, children multiply their opacity by this node's (controls do this
  // so a faded button fades its background and title too).
  void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setColor(Color3B c) { m_color = c; }
  Color3B getColor() const { return m_color; }
  virtual void setVisible(bool v) { m_visible = v; }
  bool isVisible() const { return m_visible; }
  // Visible and every ancestor visible.
  bool isVisibleInTree() const;

  // --- identity ---
  void setTag(int t) { m_tag = t; }
  int getTag() const { return m_tag; }
  void setUserData(void* p) { m_userData = p; }
  void* getUserData() const { return m_userData; }

  // --- transforms ---
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;  // into the scene's (design) space
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // Content rectangle in the parent's space (axis-aligned bounds).
  Rect getBoundingBox() const;

  // --- actions (see Action.h) ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  std::size_t getNumberOfRunningActions() const;

  // --- timers ---
  // Calls fn every `interval` seconds of game time (0: every frame), `repeat`
  // extra times after the first (kRepeatForever for no end), first after
  // `delay`. Re-scheduling an existing key updates its interval.
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
  void unschedule(const std::string& key);  // unknown keys are ignored
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // See Scheduler::setIdle: the timer keeps its firing frames, calling nothing.
  void setTimerIdle(const std::string& key, bool idle);

  // Stops this node's and all descendants' actions and timers.
  virtual void cleanup();

  // --- running state: timers and actions advance only while running ---
  bool isRunning() const { return m_running; }
  virtual void onEnter();
  virtual void onExit();

  // --- drawing ---
  // Draws this node (not its children) with the given world transform and
  // effective opacity. The default draws nothing.
  virtual void draw(Renderer& renderer, const Affine& toWorld, uint8_t opacity);
  void visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity);

  // --- description for dumps and tests ---
  virtual const char* kind() const { return "node"; }
  // The image file the node was made from ("" if none).
  virtual std::string imageName() const { return {}; }
  // The image shown now (differs from imageName() for animated sprites).
  virtual std::string frameName() const { return imageName(); }
  virtual std::string text() const { return {}; }
  // True for controls, which are listed as one node in dumps.
  virtual bool isControl() const { return false; }

  // Walks up to the scene that holds the node (nullptr if detached).
  Scene* getScene() const;
  // A scene is the root of a screen; asked on every touch and transform, so
  // it is a flag rather than a cast.
  bool isScene() const { return m_isScene; }

 protected:
  Node();
  void sortChildrenIfNeeded() const;

 private:
  Node* m_parent = nullptr;
  mutable std::vector<Node*> m_children;
  mutable bool m_childrenDirty = false;
  unsigned m_arrival = 0;
  static unsigned s_arrivalCounter;

  Vec2 m_position;
  Vec2 m_anchor{0.5f, 0.5f};
  Size m_contentSize;
  int m_localZ = 0;
  float m_rotation = 0;
  float m_scaleX = 1, m_scaleY = 1;
  uint8_t m_opacity = 255;
  bool m_cascadeOpacity = false;
  Color3B m_color;
  bool m_visible = true;
  int m_tag = -1;
  void* m_userData = nullptr;
  bool m_running = false;
  bool m_isScene = false;
  friend class Scene;
};

// The root of a screen. Its anchor is (0, 0) and its size the design size.
class Scene : public Node {
 public:
  static Scene* create();
  const char* kind() const override { return "scene"; }

 protected:
  Scene();
};

// A full-screen container; the game's screens derive from it.
class Layer : public Node {
 public:
  static Layer* create();
  // Layer initialisation; returns true on success.
  virtual bool init();
  const char* kind() const override { return "layer"; }

 protected:
  Layer();
};

}  // namespace engine
