#include <engine/Action.h>
#include <engine/Node.h>

#include <algorithm>
#include <utility>

namespace engine {

ActionManager& ActionManager::instance() {
  static ActionManager* manager = new ActionManager;
  return *manager;
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  action->retain();
  m_entries.push_back({action, target, action->quietPart(), false});
  action->startWithTarget(target);
}

namespace {

// Compaction is left to update() while it runs so indices stay valid.
template <typename Entries, typename Pred>
void markRemoved(Entries& entries, bool updating, bool& compactPending, Pred pred) {
  std::vector<Action*> dropped;
  for (auto& e : entries) {
    if (e.removed || !pred(e)) continue;
    e.removed = true;
    dropped.push_back(e.action);
  }
  if (updating)
    compactPending = compactPending || !dropped.empty();
  else
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e.removed; }),
                  entries.end());
  // Stopping and releasing last: either may run code that comes back here.
  for (Action* a : dropped) {
    a->stop();
    a->release();
  }
}

}  // namespace

void ActionManager::removeAction(Action* action) {
  markRemoved(m_entries, m_updating, m_compactPending,
              [action](const Entry& e) { return e.action == action; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  markRemoved(m_entries, m_updating, m_compactPending,
              [target](const Entry& e) { return e.target == target; });
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) {
    return !e.removed && e.target == target;
  }));
}

void ActionManager::update(double dt) {
  const bool outer = !m_updating;
  m_updating = true;
  // Actions added during this pass start stepping next frame.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e = m_entries[i];
    if (e.removed || !e.target->isRunning()) continue;
    // A quiet frame (most frames of an animation) only counts the time. An
    // action in the list has not stopped, and a repeat there has rounds left
    // (it leaves the list the frame its last round ends).
    if (e.quiet && e.action->getTarget() && e.quiet->quietStep(dt)) continue;
    const bool done = e.action->advance(dt);
    if (done && !m_entries[i].removed) {
      m_entries[i].removed = true;
      m_compactPending = true;
      e.action->stop();
      e.action->release();
    }
  }
  if (!outer) return;
  m_updating = false;
  // Most frames end no action.
  if (!std::exchange(m_compactPending, false)) return;
  m_entries.erase(
      std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
      m_entries.end());
}

void ActionManager::clear() {
  if (m_updating) {
    markRemoved(m_entries, true, m_compactPending, [](const Entry&) { return true; });
    return;
  }
  std::vector<Entry> all;
  all.swap(m_entries);
  for (Entry& e : all) {
    if (e.removed) continue;
    e.action->stop();
    e.action->release();
  }
}

}  // namespace engine
