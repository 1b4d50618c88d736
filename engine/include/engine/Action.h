#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <functional>
#include <vector>

namespace engine {

class Animation;
class IntervalAction;
class Node;
class Sprite;

// A timed change of a node. Time is game time; each frame the action manager
// calls step(dt) on the node's running actions. An action that finishes inside
// a frame hands the time it did not use to whatever follows it (a sequence's
// next action, a repeat's next round), so a 2 s delay followed by a 0 s fade
// takes effect on the first frame at or after 2 s.
class Action : public Ref {
 public:
  // Called when the action starts on a target.
  virtual void startWithTarget(Node* target);
  // Starts the action once more on the live node it last started on (a
  // repeat's next round).
  virtual void startAgain(Node* target) { startWithTarget(target); }
  // Advances by dt seconds; returns the part of dt left over once the action
  // is done (0 while it still runs).
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  // Steps, then tells whether the action is done: the action manager's one
  // call a frame.
  virtual bool advance(double dt) {
    step(dt);
    return isDone();
  }
  virtual void stop() { m_target = nullptr; }
  virtual double duration() const = 0;
  Node* getTarget() const { return m_target; }
  // The interval action whose quiet step (IntervalAction::quietStep) is all
  // a step of this one would do while it is quiet, or null: asked once, by
  // the action manager, which then steps a quiet frame without a call.
  virtual IntervalAction* quietPart() { return nullptr; }

 protected:
  Node* m_target = nullptr;
};

// An action with a fixed duration; subclasses implement update(t) for t in [0, 1].
class IntervalAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  // Both final, so a repeat of an interval action (every looping animation)
  // steps it without a virtual call.
  double step(double dt) final { return quietStep(dt) ? 0 : stepAndUpdate(dt); }
  bool isDone() const final {
    // Even a 0 s action must be stepped once so that its update(1) happens.
    return !m_firstStep && m_elapsed + kEpsilon >= m_duration;
  }
  double duration() const override { return m_duration; }
  // Final, so that a quiet step is all a quiet frame of it does.
  bool advance(double dt) final { return Action::advance(dt); }
  IntervalAction* quietPart() final { return this; }
  // Counts dt and says true when that is all this step would do: the time
  // stays inside a stretch in which update() would change nothing (an
  // animation between two pictures). The action is not done afterwards.
  bool quietStep(double dt) {
    if (m_firstStep || !(dt >= 0)) return false;
    const double elapsed = m_elapsed + dt;
    if (!(elapsed < m_quietUntil)) return false;
    m_elapsed = elapsed;
    return true;
  }

 protected:
  // Frame times are sums of fractions like 1/60 that are not exact in
  // binary: 120 such frames must still count as 2 s.
  static constexpr double kEpsilon = 1e-6;
  explicit IntervalAction(double duration) : m_duration(duration) {}
  virtual void update(float t) = 0;
  // The step that calls update().
  double stepAndUpdate(double dt);
  double m_duration;
  double m_elapsed = 0;
  // Below this elapsed time update() would change nothing; an update sets it
  // (for an elapsed time that only grows) and every other step clears it.
  // It must stay clear of the end, where the last update is due.
  double m_quietUntil = kNeverQuiet;
  static constexpr double kNeverQuiet = -1;
  bool m_firstStep = true;
};

class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float seconds);

 protected:
  using IntervalAction::IntervalAction;
  void update(float) override {}
};

class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float seconds, uint8_t opacity);
  void startWithTarget(Node* target) override;

 protected:
  FadeTo(double d, uint8_t to) : IntervalAction(d), m_to(to) {}
  void update(float t) override;
  uint8_t m_from = 0, m_to = 0;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float seconds);

 protected:
  using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float seconds);

 protected:
  using FadeTo::FadeTo;
};

class MoveTo : public IntervalAction {
 public:
  static MoveTo* create(float seconds, Vec2 to);
  void startWithTarget(Node* target) override;

 protected:
  MoveTo(double d, Vec2 to) : IntervalAction(d), m_to(to) {}
  void update(float t) override;
  Vec2 m_from, m_to;
};

class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* create(float seconds, float scale);
  void startWithTarget(Node* target) override;

 protected:
  ScaleTo(double d, float to) : IntervalAction(d), m_to(to) {}
  void update(float t) override;
  float m_fromX = 1, m_fromY = 1, m_to = 1;
};

// Plays an animation once on a sprite (frame i shown during
// [i * delay, (i + 1) * delay)); the last frame stays shown when done.
class Animate : public IntervalAction {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void startAgain(Node* target) override;

 protected:
  explicit Animate(Animation* a);
  void update(float t) override;
  // The elapsed time below which the frame index stays `unit`.
  double quietUntil(long unit) const;
  Animation* m_animation;
  Sprite* m_sprite = nullptr;        // the target, if it is a sprite (found at the start)
  const Node* m_castFrom = nullptr;  // the target m_sprite was found for
  // The animation never changes: what every frame needs of it, read once.
  long m_frameCount = 0;
  long m_units = 0;  // frames times loops
  double m_delay = 0;
  int m_shown = -1;
};

// Calls a function once.
class CallFunc : public IntervalAction {
 public:
  static CallFunc* create(std::function<void()> fn);

 protected:
  explicit CallFunc(std::function<void()> fn) : IntervalAction(0), m_fn(std::move(fn)) {}
  void update(float) override;
  std::function<void()> m_fn;
  bool m_called = false;
};

// Runs actions one after another.
class Sequence : public Action {
 public:
  static Sequence* create(std::vector<Action*> actions);
  template <typename... A>
  static Sequence* create(A*... actions) {
    return create(std::vector<Action*>{actions...});
  }
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override;
  void stop() override;
  double duration() const override;

 private:
  std::vector<Action*> m_actions;
  std::size_t m_current = 0;
};

// Runs an action `times` times (unsigned: 0xffffffff is as good as for ever).
class Repeat final : public Action {
 public:
  static Repeat* create(Action* inner, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return m_done >= m_times; }
  bool advance(double dt) override {
    if (!quietStep(dt)) Repeat::step(dt);
    return isDone();
  }
  void stop() override;
  double duration() const override;
  // While a round is quiet (its node still there, rounds left) a frame only
  // counts the round's time.
  IntervalAction* quietPart() override { return m_interval; }
  unsigned timesDone() const { return m_done; }

 private:
  // Most frames of a looping animation show the same picture again: the
  // round only counts the time.
  bool quietStep(double dt) {
    return m_interval && m_target && !isDone() && m_interval->quietStep(dt);
  }
  Action* m_inner = nullptr;
  IntervalAction* m_interval = nullptr;  // m_inner, when it is one
  unsigned m_times = 1;
  unsigned m_done = 0;
};

// Runs actions side by side; done when all are.
class Spawn : public Action {
 public:
  static Spawn* create(std::vector<Action*> actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override;
  void stop() override;
  double duration() const override;

 private:
  std::vector<Action*> m_actions;
};

// Owns running actions per node (retains them) and steps them each frame for
// nodes that are running. Safe against actions added or removed from inside a
// step.
class ActionManager {
 public:
  static ActionManager& instance();
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  std::size_t numberOfRunningActionsInTarget(const Node* target) const;
  void update(double dt);
  void clear();

 private:
  struct Entry {
    Action* action;
    Node* target;
    IntervalAction* quiet;  // the action's quietPart()
    bool removed;
  };
  std::vector<Entry> m_entries;
  bool m_updating = false;
  bool m_compactPending = false;  // entries marked removed during the pass
};

}  // namespace engine
