/*
 * Implements the scene tree: parents hold references on their children, pass enter and exit down
 * to them, and draw themselves before them. Positions come from each node's own transform, chained
 * through its ancestors up to the scene. Actions and timers are not stored here but forwarded to
 * shared managers with the node as their target, so a node must withdraw from both before it dies.
 * Changes to the child list only mark it dirty; sorting waits until getChildren is called.
 */
#include <engine/Action.h>
#include <engine/Director.h>
#include <engine/Node.h>
#include <engine/Scheduler.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Shared by all nodes, so arrival numbers can be compared whichever parent a child joined.
unsigned Node::s_arrivalCounter = 0;

Node::Node() = default;

Node* Node::create() {
  Node* n = new Node();
  n->autorelease();
  return n;
}

Node::~Node() {
  // Nothing may keep stepping a node that is gone.
  ActionManager::instance().removeAllActionsFromTarget(this);
  // The scheduler's timers hold a plain pointer to their target and ask it whether it is running
  // on each update.
  Scheduler::instance().unscheduleAll(this);
  for (Node* child : m_children) {
    // A child can outlive its parent when someone else holds a reference, so its back pointer must
    // not be left dangling.
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->getTag()); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->getTag()); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that already has a parent is ignored, not moved: it must be removed from the old one
  // first.
  if (!child || child == this || child->m_parent) return;
  child->retain();
  child->m_parent = this;
  child->m_localZ = localZOrder;
  child->m_tag = tag;
  child->m_arrival = ++s_arrivalCounter;
  m_children.push_back(child);
  m_childrenDirty = true;
  // Entering comes last, when the child is fully linked and its onEnter can already use its
  // parent, tag and order.
  if (m_running) child->onEnter();
}

// Without cleanup the child keeps its timers, but the scheduler passes over them while the node is
// not running, so they resume if it is added again.
void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  // The child leaves the list before its exit code runs, so a nested removal of the same child
  // finds nothing and returns. The release comes last because it may give up the final reference.
  m_children.erase(it);
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  child->m_parent = nullptr;
  child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // Emptying the member first lets exit or cleanup code add and remove children without disturbing
  // the loop.
  children.swap(m_children);
  for (Node* child : children) {
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
  }
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return m_children;
}

void Node::sortChildrenIfNeeded() const {
  if (!m_childrenDirty) return;
  // Sorting by z alone would let equal children swap places, as std::sort is not stable. With z
  // values 1, 0, 0 added in that order, the second is drawn first, then the third, then the first.
  std::sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
    if (l->m_localZ != r->m_localZ) return l->m_localZ < r->m_localZ;
    return l->m_arrival < r->m_arrival;
  });
  m_childrenDirty = false;
}

// Looks at direct children only and does not sort first, so with duplicate tags the match depends
// on the list's present order.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : m_children)
    if (child->m_tag == tag) return child;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  m_localZ = z;
  if (m_parent) m_parent->m_childrenDirty = true;
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->m_parent)
    if (!n->m_visible) return false;
  return true;
}

Scene* Node::getScene() const {
  for (const Node* n = this; n; n = n->m_parent)
    if (n->m_isScene) return static_cast<Scene*>(const_cast<Node*>(n));
  return nullptr;
}

// --- transforms ---

Affine Node::nodeToParentTransform() const {
  // Clockwise on screen in a y-up space means turning by -angle. Most nodes
  // never turn; they skip the trigonometry (cos 0 and sin 0 are exact).
  float cs = 1, sn = 0;
  if (m_rotation != 0) {
    const double radians = double(m_rotation) * std::numbers::pi / 180.0;
    cs = float(std::cos(radians));
    sn = float(std::sin(radians));
  }
  Affine t;
  // Scale applies before rotation. At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d =
  // 0, so the local x axis points down, a clockwise quarter turn.
  t.a = cs * m_scaleX;
  t.b = -sn * m_scaleX;
  t.c = sn * m_scaleY;
  t.d = cs * m_scaleY;
  const float ax = m_anchor.x * m_contentSize.width;
  const float ay = m_anchor.y * m_contentSize.height;
  // Chosen so that the anchor point lands exactly on m_position. An unturned 100x50 node anchored
  // at its middle and placed at (200, 100) gets an offset of (150, 75).
  t.tx = m_position.x - (t.a * ax + t.c * ay);
  t.ty = m_position.y - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::nodeToWorldTransform() const {
  // World space is the scene's own space: the scene's placement (its slide
  // during a transition) is left out so game coordinates stay put.
  if (m_isScene) return Affine{};
  Affine t = nodeToParentTransform();
  for (const Node* p = m_parent; p; p = p->m_parent) {
    if (p->m_isScene) break;
    t = t.then(p->nodeToParentTransform());
  }
  return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// The box is in the parent's space. All four corners are needed because rotation can make any of
// them the extreme: 100x50 turned by 90 degrees gives a box 50 wide and 100 high.
Rect Node::getBoundingBox() const {
  const Affine t = nodeToParentTransform();
  const float w = m_contentSize.width, h = m_contentSize.height;
  const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({w, h}), t.apply({0, h})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- actions and timers ---

Action* Node::runAction(Action* action) {
  if (action) ActionManager::instance().addAction(action, this);
  return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }

std::size_t Node::getNumberOfRunningActions() const {
  return ActionManager::instance().numberOfRunningActionsInTarget(this);
}

// If the key is already scheduled on this node, the scheduler only updates its interval; the new
// callback, repeat and delay are dropped.
void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    unsigned repeat, float delay) {
  Scheduler::instance().schedule(this, std::move(fn), key, interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay) {
  // A repeat of 0 means one firing: the scheduler removes the timer once its firings exceed the
  // repeat count.
  schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Scheduler::instance().unscheduleAll(this); }

void Node::setTimerIdle(const std::string& key, bool idle) {
  Scheduler::instance().setIdle(this, key, idle);
}

bool Node::isScheduled(const std::string& key) const {
  return Scheduler::instance().isScheduled(this, key);
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : m_children) child->cleanup();
}

// --- running state ---

void Node::onEnter() {
  // Set before the children are walked, so a child added by game code meanwhile is entered by
  // addChild itself and is not missed.
  m_running = true;
  // Entering may run game code that changes the tree: walk a retained copy
  // and skip children that left meanwhile.
  std::vector<Node*> children = getChildren();
  for (Node* c : children) c->retain();
  for (Node* c : children)
    if (c->m_parent == this && !c->m_running) c->onEnter();
  for (Node* c : children) c->release();
}

void Node::onExit() {
  m_running = false;
  std::vector<Node*> children = getChildren();
  for (Node* c : children) c->retain();
  for (Node* c : children)
    if (c->m_parent == this && c->m_running) c->onExit();
  for (Node* c : children) c->release();
}

// --- drawing ---

void Node::draw(Renderer&, const Affine&, uint8_t) {}

void Node::visit(Renderer& renderer, const Affine& parentToWorld, uint8_t parentOpacity) {
  if (!m_visible) return;
  const Affine toWorld = nodeToParentTransform().then(parentToWorld);
  // Rounds down: 128 under a parent at 128 gives 16384 / 255, which is 64.
  const uint8_t opacity = uint8_t(unsigned(m_opacity) * unsigned(parentOpacity) / 255u);
  draw(renderer, toWorld, opacity);
  // Without cascading, children start again from full opacity, which also drops whatever the
  // ancestors passed down.
  const uint8_t passed = m_cascadeOpacity ? opacity : uint8_t(255);
  const std::vector<Node*>& children = getChildren();
  // Children come after the node's own drawing even when their z is negative.
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->visit(renderer, toWorld, passed);
}

// --- scene and layer ---

Scene::Scene() {
  // Marks where world space begins: nodeToWorldTransform stops here and getScene looks for this
  // flag.
  m_isScene = true;
  setAnchorPoint({0, 0});
  setContentSize(Director::instance().getWinSize());
}

Scene* Scene::create() {
  Scene* s = new Scene();
  s->autorelease();
  return s;
}

Layer::Layer() {
  setAnchorPoint({0, 0});
  setContentSize(Director::instance().getWinSize());
}

bool Layer::init() { return true; }

Layer* Layer::create() {
  Layer* l = new Layer();
  if (!l->init()) {
    // The layer is not in the release pool yet, so it can be deleted directly; autorelease must
    // stay after a successful init.
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

}  // namespace engine
