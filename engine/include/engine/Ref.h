#pragma once

#include <vector>

namespace engine {

// Intrusive reference count. An object starts with one reference; autorelease()
// hands that reference to the pool, which drops it at the frame's safe point.
// When the count reaches zero the object is not deleted at once but parked in
// the graveyard, which is emptied at the same safe point: an object removed from
// inside its own callback stays valid until that callback has returned.
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++m_refs; }
  // Inline while other references remain (most releases).
  void release() {
    if (m_refs > 1)
      --m_refs;
    else
      releaseLast();
  }
  Ref* autorelease();
  int referenceCount() const { return m_refs; }

 private:
  void releaseLast();
  int m_refs = 1;
};

namespace detail {
// Something waits in the pool or the graveyard (most frames nothing does).
extern bool g_releasePending;
void drainReleasePoolNow();
}  // namespace detail

// The safe point: drains the autorelease pool and deletes parked objects until
// both are empty. The director calls it once per frame; tests may call it.
inline void drainReleasePool() {
  if (detail::g_releasePending) detail::drainReleasePoolNow();
}
// Objects waiting in the pool or graveyard (for leak checks in tests).
std::size_t pendingReleaseCount();

}  // namespace engine
