// The game's own consistency checks of the live screen, exported for the
// shell's random-input driver (see GameHooks.h). Everything is compared by
// address only: a pointer to a freed node or body is never followed.
#include <engine/Engine.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "app/GameHooks.h"
#include "scene/HelloWorld.h"

using namespace engine;

namespace {

// The layer of the screen being played (the incoming one while it slides in).
// The outgoing layer was torn down by destroy() and is never ticked again.
HelloWorld* liveLayer() {
  Scene* scene = Director::instance().getNewestScene();
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren())
    if (auto* layer = dynamic_cast<HelloWorld*>(child)) return layer;
  return nullptr;
}

// Adds the node itself and then everything below it, so the set built from the layer also holds
// the layer.
void collectTree(const Node* node, std::unordered_set<const void*>& out) {
  out.insert(node);
  for (const Node* child : node->getChildren()) collectTree(child, out);
}

bool finite(float v) { return std::isfinite(v); }

// Follows its argument, so a caller must first have found the address in m_nodes. A node without
// an image is described by its kind alone.
std::string describe(const Node* node) {
  std::string image = node->imageName();
  return image.empty() ? std::string(node->kind()) : std::string(node->kind()) + " " + image;
}

// Compares the layer's pointers with a snapshot of the live nodes and bodies taken in the
// constructor. The sets are not updated afterwards, so a checker is only good until the tree or
// the world next changes; rookwarden_check_screen() builds a new one for each call.
class ScreenChecker {
 public:
  explicit ScreenChecker(HelloWorld& layer) : m_layer(layer) {
    collectTree(&layer, m_nodes);
    // Without a world m_bodies stays empty, so then any body pointer that is not null counts as
    // stale.
    if (b2World* world = layer.m_pB2World.get())
      for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) m_bodies.insert(body);
  }

  // The first broken thing, or "".
  std::string run() {
    std::string why;
    // The && chain stops at the first failure, so why holds the message of one fault and later
    // checks cannot overwrite it.
    const bool ok = members(why) && controls(&m_layer, why) && bodies(why);
    return ok ? std::string()
              : "level " + std::to_string(HelloWorld::m_nLevel % levels::kScreenCount) + ": " + why;
  }

 private:
  // Null passes, since an unset pointer is no fault; only an address missing from the snapshot
  // fails. The text in why is written on failure only.
  bool node(const void* p, const std::string& name, std::string& why) const {
    if (!p || m_nodes.count(p)) return true;
    why = name + " points at a node that is no longer on the screen";
    return false;
  }

  bool body(const b2Body* p, const std::string& name, std::string& why) const {
    if (!p || m_bodies.count(p)) return true;
    why = name + " points at a body that is no longer in the world";
    return false;
  }

  bool members(std::string& why) const {
    const HelloWorld& l = m_layer;
    if (!node(l.m_pSpy, "m_pSpy", why) || !node(l.m_pDoor, "m_pDoor", why) ||
        !node(l.m_pHand, "m_pHand", why) || !node(l.m_pJoystick, "m_pJoystick", why) ||
        !body(l.m_pSpyBody, "m_pSpyBody", why) || !body(l.m_pFloorBody, "m_pFloorBody", why))
      return false;
    for (std::size_t i = 0; i < l.m_vecHintSprites.size(); ++i)
      if (!node(l.m_vecHintSprites[i], "m_vecHintSprites[" + std::to_string(i) + "]", why))
        return false;
    // Blocks are followed into their buttons only once the button itself is
    // known to be alive.
    for (std::size_t i = 0; i < l.m_vecBlocks.size(); ++i)
      if (!node(l.m_vecBlocks[i], "m_vecBlocks[" + std::to_string(i) + "]", why)) return false;
    return true;
  }

  // Every tap area and pad on the screen, wherever it sits in the tree.
  bool controls(const Node* at, std::string& why) const {
    // The walk starts at the layer and goes through getChildren(), so the node itself may be
    // followed; the block pointers inside the button are only compared.
    if (auto* button = dynamic_cast<const PaintButton*>(at)) {
      const std::string name = "tap area at (" + std::to_string(int(at->getPositionX())) + "," +
                               std::to_string(int(at->getPositionY())) + ")";
      if (!node(button->m_pBlockSprite, name + " block sprite", why) ||
          !body(button->m_pBlockBody, name + " block body", why))
        return false;
    }
    if (auto* pad = dynamic_cast<const JoystickButton*>(at)) {
      if (!body(pad->getB2Body(), "joystick body", why)) return false;
    }
    for (const Node* child : at->getChildren())
      if (!controls(child, why)) return false;
    return true;
  }

  bool bodies(std::string& why) const {
    if (!m_layer.m_pB2World) return true;
    // Counts along the world's body list, just to give the body a number in the message.
    int index = 0;
    for (b2Body* b = m_layer.m_pB2World->GetBodyList(); b; b = b->GetNext(), ++index) {
      const b2Vec2 p = b->GetPosition();
      const b2Vec2 v = b->GetLinearVelocity();
      // The user data keeps the sprite's address as an integer. It stays a bare address until the
      // snapshot has confirmed it.
      const void* sprite = reinterpret_cast<const void*>(b->GetUserData().pointer);
      // The name is built before the user data is checked, so the lookup here is what keeps
      // describe() away from a freed sprite: a stale one gives just "body 3".
      const std::string name =
          "body " + std::to_string(index) +
          (sprite && m_nodes.count(sprite) ? " (" + describe(static_cast<const Node*>(sprite)) + ")"
                                           : std::string());
      // Catches NaN and infinity, which ordinary range comparisons can let through, as every
      // comparison with NaN by <, > or == is false.
      if (!finite(p.x) || !finite(p.y) || !finite(b->GetAngle())) {
        why = name + " has a position or angle that is not finite";
        return false;
      }
      if (!finite(v.x) || !finite(v.y) || !finite(b->GetAngularVelocity())) {
        why = name + " has a velocity that is not finite";
        return false;
      }
      // A body without a sprite has null user data, which node() accepts.
      if (!node(sprite, name + " user data", why)) return false;
    }
    return true;
  }

  HelloWorld& m_layer;
  std::unordered_set<const void*> m_nodes;
  std::unordered_set<const void*> m_bodies;
};

}  // namespace

extern "C" int rookwarden_check_screen(char* why, int size) {
  HelloWorld* layer = liveLayer();
  if (!layer) return 0;
  const std::string failed = ScreenChecker(*layer).run();
  // An empty string means that nothing is wrong; no live layer is also reported as 0.
  if (failed.empty()) return 0;
  // A message longer than the buffer is cut and still terminated. With no buffer the result is
  // still 1, only without the reason.
  if (why && size > 0) std::snprintf(why, std::size_t(size), "%s", failed.c_str());
  return 1;
}

// Fills counts in a fixed order: bodies, sound items, hint sprites, blocks. Without a layer the
// values are zeros, but they are still written.
extern "C" int rookwarden_screen_counts(long* counts, int n) {
  HelloWorld* layer = liveLayer();
  long values[4] = {0, 0, 0, 0};
  if (layer) {
    if (layer->m_pB2World) values[0] = long(layer->m_pB2World->GetBodyCount());
    values[1] = long(layer->m_vecSoundItems.size());
    values[2] = long(layer->m_vecHintSprites.size());
    values[3] = long(layer->m_vecBlocks.size());
  }
  int written = 0;
  // Stops at the caller's size or at four, whichever is smaller: n = 2 writes bodies and sound
  // items and returns 2. A null array gives 0.
  for (; counts && written < n && written < 4; ++written) counts[written] = values[written];
  return written;
}
