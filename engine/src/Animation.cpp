/*
 * Builds animations from sprite frames and keeps them in a shared list by name. An animation holds
 * a reference on each of its frames, and the cache holds one on each animation. Lookups walk the
 * list from the front, and adding under a key already there replaces that entry in place.
 */
#include <engine/Sprite.h>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
  Animation* a = new Animation();
  for (SpriteFrame* f : frames) {
    // Null frames are dropped, so the animation may have fewer frames than the caller passed.
    if (!f) continue;
    f->retain();
    a->m_frames.push_back(f);
  }
  a->m_delay = delayPerUnit;
  a->m_loops = loops;
  a->autorelease();
  return a;
}

Animation::~Animation() {
  for (SpriteFrame* f : m_frames) f->release();
}

AnimationCache& AnimationCache::instance() {
  static AnimationCache* cache = new AnimationCache;
  return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& key) {
  if (!animation) return;
  // Retained before the old entry is released, so adding the same animation again under its key
  // cannot destroy it.
  animation->retain();
  for (auto& entry : m_animations) {
    if (entry.first == key) {
      entry.second->release();
      entry.second = animation;
      return;
    }
  }
  m_animations.emplace_back(key, animation);
}

Animation* AnimationCache::getAnimation(const std::string& key) const {
  for (const auto& entry : m_animations)
    if (entry.first == key) return entry.second;
  return nullptr;
}

void AnimationCache::removeAnimation(const std::string& key) {
  for (auto it = m_animations.begin(); it != m_animations.end(); ++it) {
    if (it->first == key) {
      Animation* a = it->second;
      m_animations.erase(it);
      a->release();
      return;
    }
  }
}

void AnimationCache::removeAll() {
  std::vector<std::pair<std::string, Animation*>> all;
  all.swap(m_animations);
  for (auto& entry : all) entry.second->release();
}

}  // namespace engine
