#include <engine/Control.h>
#include <engine/Director.h>

#include <algorithm>

namespace engine {

namespace {

// Controls under `node` in draw order. Hidden subtrees are skipped since
// nothing in them can take a touch.
void collectControls(Node* node, std::vector<Control*>& out) {
  if (!node->isVisible()) return;
  // Asked of every node on every touch: the virtual is much cheaper than a
  // cast across the engine's and the game's libraries.
  if (node->isControl()) out.push_back(static_cast<Control*>(node));
  for (Node* child : node->getChildren()) collectControls(child, out);
}

}  // namespace

TouchDispatcher& TouchDispatcher::instance() {
  static TouchDispatcher* dispatcher = new TouchDispatcher;
  return *dispatcher;
}

void TouchDispatcher::queue(int id, TouchPhase phase, Vec2 designPoint) {
  m_queue.push_back({id, phase, designPoint});
}

void TouchDispatcher::deliverAll() {
  std::vector<Pending> pending;
  pending.swap(m_queue);
  for (const Pending& p : pending) dispatch(p.id, p.phase, p.point);
  // The storage goes back to the queue, so the next touch needs no new one.
  if (m_queue.empty()) {
    pending.clear();
    m_queue.swap(pending);
  }
}

void TouchDispatcher::dispatch(int id, TouchPhase phase, Vec2 designPoint) {
  Director& director = Director::instance();
  const bool inTransition = director.isInTransition();

  if (phase == TouchPhase::Began) {
    // A new touch with an id still claimed means its end was lost.
    auto stale = std::find_if(m_claims.begin(), m_claims.end(),
                              [id](const Claim& cl) { return cl.id == id; });
    if (stale != m_claims.end()) {
      Claim old = *stale;
      m_claims.erase(stale);
      old.control->onTouchCancelled(old.touch);
      old.control->release();
    }
    if (inTransition) return;
    Scene* scene = director.getRunningScene();
    if (!scene) return;
    // The list's storage is the last touch's (a handler's own touch, if it
    // sends one, makes its own).
    std::vector<Control*> controls;
    controls.swap(m_candidates);
    controls.clear();
    collectControls(scene, controls);
    for (Control* c : controls) c->retain();
    Touch touch(id, designPoint);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control* c = *it;
      // An earlier candidate's handler may have changed the screen.
      if (c->getScene() != scene || !c->isRunning()) continue;
      if (!c->isEnabled() || !c->isVisibleInTree()) continue;
      if (c->onTouchBegan(touch)) {
        if (c->isRunning()) {
          c->retain();
          m_claims.push_back({id, c, touch});
        }
        break;
      }
    }
    for (Control* c : controls) c->release();
    controls.clear();
    m_candidates.swap(controls);
    return;
  }

  auto it =
      std::find_if(m_claims.begin(), m_claims.end(), [id](const Claim& cl) { return cl.id == id; });
  if (it == m_claims.end()) return;
  it->touch.moveTo(designPoint);
  Touch touch = it->touch;
  Control* control = it->control;

  if (phase == TouchPhase::Moved) {
    if (inTransition) return;
    control->retain();
    control->onTouchMoved(touch);
    control->release();
    return;
  }
  // The touch is over: drop the claim first so handlers see a clean state,
  // keeping the claim's reference until the control has been told.
  m_claims.erase(it);
  if (!inTransition) {
    if (phase == TouchPhase::Ended)
      control->onTouchEnded(touch);
    else
      control->onTouchCancelled(touch);
  }
  control->release();
}

void TouchDispatcher::cancelAll() {
  m_queue.clear();
  std::vector<Claim> claims;
  claims.swap(m_claims);
  for (Claim& cl : claims) {
    cl.control->onTouchCancelled(cl.touch);
    cl.control->release();
  }
}

void TouchDispatcher::forget(Control* control) {
  std::vector<Control*> dropped;
  std::erase_if(m_claims, [&](const Claim& cl) {
    if (cl.control != control) return false;
    dropped.push_back(cl.control);
    return true;
  });
  for (Control* c : dropped) c->release();
}

}  // namespace engine
