#include <engine/Ref.h>

#include <deque>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

struct ReleaseState {
  std::vector<Ref*> pool;
  // Ordered for deterministic teardown, with a set so an object that is
  // revived and released again is never parked twice.
  std::deque<Ref*> graveyard;
  std::unordered_set<Ref*> parked;
};

// Never destroyed: objects may still be released while statics are torn down.
ReleaseState& state() {
  static ReleaseState* s = new ReleaseState;
  return *s;
}

}  // namespace

Ref::~Ref() = default;

void Ref::releaseLast() {
  if (m_refs <= 0) return;  // over-release: already parked
  if (--m_refs == 0) {
    ReleaseState& s = state();
    if (s.parked.insert(this).second) {
      s.graveyard.push_back(this);
      detail::g_releasePending = true;
    }
  }
}

Ref* Ref::autorelease() {
  state().pool.push_back(this);
  detail::g_releasePending = true;
  return this;
}

bool detail::g_releasePending = false;

void detail::drainReleasePoolNow() {
  ReleaseState& s = state();
  do {
    std::vector<Ref*> pool;
    pool.swap(s.pool);
    for (Ref* r : pool) r->release();
    while (!s.graveyard.empty()) {
      Ref* r = s.graveyard.front();
      s.graveyard.pop_front();
      s.parked.erase(r);
      // Someone took a new reference after it was parked: it lives on.
      if (r->referenceCount() == 0) delete r;
    }
  } while (!s.pool.empty() || !s.graveyard.empty());
  g_releasePending = false;
}

std::size_t pendingReleaseCount() {
  const ReleaseState& s = state();
  return s.pool.size() + s.graveyard.size();
}

}  // namespace engine
