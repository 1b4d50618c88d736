#pragma once

#include "MonkeySight.h"
#include "ScriptRunner.h"

#include <engine/Touch.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace shell {

// A seeded random player for reliability runs (--monkey). It taps, drags and
// lets go of the joystick at random points and times, presses the keys
// (back, restart, mute, pause) and uses the real buttons to get around (back,
// hint, the outcome dialog's button, the intro's continue, the level
// numbers). It tours every screen in turn, jumping to the next one through
// the script host's screen change so that each gets its share of the time,
// or stays with one screen when pinned. The same seed and the same game give
// the same run.
class Monkey {
 public:
  struct Plan {
    double seconds = 60;  // game time of the whole run
    int pinned = -1;      // a screen to keep to, or -1 for every screen
    std::uint32_t seed = 1;
    // The game's screens: level select (0), the levels, the ending (last).
    int screens = 1;
  };
  enum class Step { RunFrame, Finished };

  Monkey(ScriptHost& host, Plan plan);

  // Screens 1 up to the one before the ending are the levels.
  bool isLevel(int screen) const { return screen >= 1 && screen < m_plan.screens - 1; }
  // Called before every frame with what is on screen now.
  Step step(const MonkeySight& sight);
  // Every game event passes through here ("screen N", "outcome ...").
  void noteEvent(const std::string& event);

  // The latest things the monkey did, oldest first, one a line.
  std::string recentActions() const;
  int screen() const { return m_screen; }
  std::int64_t frame() const { return m_frame; }

 private:
  struct Op {
    enum class Kind { Touch, Background, Foreground, Goto, Key };
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 at;
    int screen = 0;
    int wait = 0;  // frames to let pass before this one
    const char* key = "";
  };
  struct Stop {
    int screen;  // -1: the intro shown at launch
    std::int64_t until;
  };

  void planTour();
  void keepToStop();
  void perform(const Op& op);
  void choose(const MonkeySight& sight);
  void chooseOnLevel(const MonkeySight& sight);
  void chooseOnMenu(const MonkeySight& sight);
  void chooseOnEnding(const MonkeySight& sight);

  // Gestures: each queues the ops of one touch (or trip) from start to end.
  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to);
  void joystick(engine::Vec2 pad);
  void trip();
  void press();
  void jumpTo(int screen);

  engine::Vec2 anywhere(float margin = 0);
  engine::Vec2 near(engine::Vec2 p, float radius);
  const MonkeySight::Target* pick(const std::vector<MonkeySight::Target>& from);
  const MonkeySight::Target* find(const MonkeySight& sight, const std::string& image);
  const MonkeySight::Target* findPicture(const MonkeySight& sight, const std::string& prefix);
  int between(int lo, int hi);
  bool chance(double p);
  void note(const std::string& what);

  ScriptHost& m_host;
  Plan m_plan;
  std::mt19937 m_rng;
  std::int64_t m_frame = 0;
  std::int64_t m_end = 0;
  std::vector<Stop> m_stops;
  std::size_t m_stop = 0;
  int m_screen = -1;         // as last announced; -1 the intro
  bool m_announced = false;  // any screen announced yet
  bool m_outcome = false;
  bool m_fingerDown = false;
  bool m_inBackground = false;
  std::int64_t m_offStopSince = -1;
  bool m_routeTried = false;  // the level's own number tapped since straying
  int m_idle = 0;
  std::deque<Op> m_ops;
  std::deque<std::string> m_recent;
};

}  // namespace shell
