#include <engine/Action.h>

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// A composite holds each of its (non-null) members for as long as it lives.
std::vector<Action*> retainAll(const std::vector<Action*>& actions) {
  std::vector<Action*> held;
  for (Action* a : actions) {
    if (!a) continue;
    a->retain();
    held.push_back(a);
  }
  return held;
}

void releaseAll(const std::vector<Action*>& actions) {
  for (Action* a : actions) a->release();
}
}  // namespace

// --- Sequence ---

Sequence* Sequence::create(std::vector<Action*> actions) {
  Sequence* s = new Sequence();
  s->m_actions = retainAll(actions);
  s->autorelease();
  return s;
}

Sequence::~Sequence() { releaseAll(m_actions); }

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_current = 0;
  if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

double Sequence::step(double dt) {
  while (m_current < m_actions.size()) {
    // A step may stop the whole sequence (a callback removing its node).
    if (!m_target) return 0;
    Action* a = m_actions[m_current];
    dt = a->step(dt);
    if (!a->isDone()) return 0;
    if (!m_target) return 0;
    if (++m_current < m_actions.size()) m_actions[m_current]->startWithTarget(m_target);
  }
  return dt;
}

bool Sequence::isDone() const { return m_current >= m_actions.size(); }

void Sequence::stop() {
  if (m_current < m_actions.size()) m_actions[m_current]->stop();
  Action::stop();
}

double Sequence::duration() const {
  double d = 0;
  for (const Action* a : m_actions) d += a->duration();
  return d;
}

// --- Repeat ---

Repeat* Repeat::create(Action* inner, unsigned times) {
  Repeat* r = new Repeat();
  if (inner) inner->retain();
  r->m_inner = inner;
  r->m_interval = dynamic_cast<IntervalAction*>(inner);
  r->m_times = inner ? times : 0;
  r->autorelease();
  return r;
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_done = 0;
  if (m_inner) m_inner->startWithTarget(target);
}

double Repeat::step(double dt) {
  if (quietStep(dt)) return 0;
  while (!isDone()) {
    if (!m_target) return 0;
    if (m_interval) {
      dt = m_interval->step(dt);
      if (!m_interval->isDone()) return 0;
    } else {
      dt = m_inner->step(dt);
      if (!m_inner->isDone()) return 0;
    }
    ++m_done;
    if (isDone() || !m_target) break;
    m_inner->startAgain(m_target);
    // A round that takes no time would loop without end within one frame:
    // such a repeat advances one round per frame instead.
    if (m_inner->duration() <= 0) return 0;
  }
  return dt;
}

void Repeat::stop() {
  if (m_inner) m_inner->stop();
  Action::stop();
}

double Repeat::duration() const {
  if (!m_inner) return 0;
  if (m_times == 0xffffffffu) return std::numeric_limits<double>::infinity();
  return m_inner->duration() * double(m_times);
}

// --- Spawn ---

Spawn* Spawn::create(std::vector<Action*> actions) {
  Spawn* s = new Spawn();
  s->m_actions = retainAll(actions);
  s->autorelease();
  return s;
}

Spawn::~Spawn() { releaseAll(m_actions); }

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (Action* a : m_actions) a->startWithTarget(target);
}

double Spawn::step(double dt) {
  // The spawn ends with its longest member: what that one leaves over is
  // what the spawn leaves over.
  double leftover = dt;
  for (Action* a : m_actions) {
    if (!m_target) return 0;
    if (a->isDone()) continue;
    leftover = std::min(leftover, a->step(dt));
  }
  return isDone() ? leftover : 0;
}

bool Spawn::isDone() const {
  return std::all_of(m_actions.begin(), m_actions.end(),
                     [](const Action* a) { return a->isDone(); });
}

void Spawn::stop() {
  for (Action* a : m_actions) a->stop();
  Action::stop();
}

double Spawn::duration() const {
  double d = 0;
  for (const Action* a : m_actions) d = std::max(d, a->duration());
  return d;
}

}  // namespace engine
