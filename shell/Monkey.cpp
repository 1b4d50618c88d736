#include "Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shell {

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr double kFps = 60;
constexpr float kWidth = 960, kHeight = 640;
constexpr std::size_t kRecent = 16;

// The game's fixed buttons, in design points.
constexpr Vec2 kBack{30, 30};
constexpr Vec2 kHint{930, 30};
constexpr Vec2 kDialogButton{480, 259};
constexpr Vec2 kIntroContinue{476.5f, 252.5f};
constexpr float kLevelRows[] = {439.5f, 360.5f, 284.5f, 216.5f};
constexpr float kLevelColumns[] = {213.5f, 336.5f, 480.5f, 609.5f, 740.5f};

// Level select's buttons, one per level, in rows of five.
constexpr int kLevelButtons = int(std::size(kLevelRows) * std::size(kLevelColumns));

Vec2 levelButton(int level) {
  const int i = std::clamp(level, 1, kLevelButtons) - 1;
  return {kLevelColumns[i % 5], kLevelRows[i / 5]};
}

// The intro is given this much of a tour, enough to see its button appear
// (thirteen seconds in) on long runs.
constexpr double kTourIntroSeconds = 20;
constexpr double kPinnedIntroSeconds = 1;
// Off the screen it keeps to for this long, it finds its way back.
constexpr int kStrayFrames = 240;
constexpr int kRouteFrames = 60;

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "down";
    case TouchPhase::Moved:
      return "move";
    case TouchPhase::Ended:
      return "up";
    case TouchPhase::Cancelled:
      return "cancel";
  }
  return "?";
}

}  // namespace

Monkey::Monkey(ScriptHost& host, Plan plan)
    : m_host(host), m_plan(plan), m_rng(plan.seed * 2654435761u + 12345u) {
  m_end = std::max<std::int64_t>(1, std::llround(m_plan.seconds * kFps));
  planTour();
}

void Monkey::planTour() {
  const bool pinned = m_plan.pinned >= 0;
  const double intro = std::min(pinned ? kPinnedIntroSeconds : kTourIntroSeconds,
                                m_plan.seconds / (m_plan.screens + 1));
  std::vector<int> screens;
  if (pinned) {
    screens.push_back(m_plan.pinned);
  } else {
    for (int s = 0; s < m_plan.screens; ++s) screens.push_back(s);
    std::shuffle(screens.begin(), screens.end(), m_rng);
  }
  std::int64_t at = std::llround(intro * kFps);
  m_stops.push_back({-1, at});
  const std::int64_t share = std::max<std::int64_t>(1, (m_end - at) / std::int64_t(screens.size()));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    at = i + 1 == screens.size() ? m_end : at + share;
    m_stops.push_back({screens[i], at});
  }
}

void Monkey::noteEvent(const std::string& event) {
  int n = 0;
  if (std::sscanf(event.c_str(), "screen %d", &n) == 1) {
    // The intro announces itself as screen 0, as level select does later.
    m_screen = !m_announced && n == 0 ? -1 : n;
    m_announced = true;
    m_outcome = false;
  } else if (event.rfind("outcome", 0) == 0) {
    m_outcome = true;
  }
}

Monkey::Step Monkey::step(const MonkeySight& sight) {
  if (m_frame >= m_end) return Step::Finished;
  while (m_stop + 1 < m_stops.size() && m_frame >= m_stops[m_stop].until) {
    ++m_stop;
    jumpTo(m_stops[m_stop].screen);
  }
  keepToStop();
  if (!m_ops.empty()) {
    if (m_ops.front().wait > 0) {
      --m_ops.front().wait;
    } else {
      const Op op = m_ops.front();
      m_ops.pop_front();
      perform(op);
    }
  } else if (m_idle > 0) {
    --m_idle;
  } else {
    choose(sight);
    // Mostly quick succession, now and then a long look at what happens.
    m_idle = chance(0.1) ? between(60, 240) : between(0, 45);
  }
  ++m_frame;
  return Step::RunFrame;
}

void Monkey::keepToStop() {
  const int wanted = m_stops[m_stop].screen;
  if (wanted < 0 || m_screen == wanted || m_inBackground) {
    m_offStopSince = -1;
    m_routeTried = false;
    return;
  }
  if (m_offStopSince < 0) m_offStopSince = m_frame;
  const std::int64_t off = m_frame - m_offStopSince;
  // On level select the way back is the level's own number (it only works
  // once the level is unlocked); failing that, a direct jump.
  if (!m_routeTried && off >= kRouteFrames && m_screen == 0 && isLevel(wanted) && m_ops.empty()) {
    tap(levelButton(wanted));
    m_routeTried = true;
  }
  if (off >= kStrayFrames) {
    m_ops.clear();
    jumpTo(wanted);
    m_offStopSince = -1;
  }
}

void Monkey::perform(const Op& op) {
  char line[96];
  switch (op.kind) {
    case Op::Kind::Touch:
      m_host.touch(op.phase, op.at);
      m_fingerDown = op.phase == TouchPhase::Began || op.phase == TouchPhase::Moved;
      std::snprintf(line, sizeof line, "%s %.1f %.1f", phaseName(op.phase), double(op.at.x),
                    double(op.at.y));
      break;
    case Op::Kind::Background:
      m_host.enterBackground();
      m_inBackground = true;
      std::snprintf(line, sizeof line, "background");
      break;
    case Op::Kind::Foreground:
      m_host.enterForeground();
      m_inBackground = false;
      std::snprintf(line, sizeof line, "foreground");
      break;
    case Op::Kind::Goto:
      m_host.gotoScreen(op.screen);
      std::snprintf(line, sizeof line, "level %d", op.screen);
      break;
    case Op::Kind::Key:
      m_host.key(op.key);
      std::snprintf(line, sizeof line, "key %s", op.key);
      break;
  }
  note(line);
}

void Monkey::choose(const MonkeySight& sight) {
  if (isLevel(m_screen))
    chooseOnLevel(sight);
  else if (m_screen == m_plan.screens - 1)
    chooseOnEnding(sight);
  else
    chooseOnMenu(sight);
}

void Monkey::chooseOnLevel(const MonkeySight& sight) {
  const MonkeySight::Target* pad = find(sight, "joystick.png");
  const MonkeySight::Target* hero = findPicture(sight, "spy");
  // Relative weights of the gestures; zero where a gesture has no target.
  const double weights[] = {
      sight.controls.empty() ? 0.0 : 25.0,  // tap a button, tap area or block
      sight.pictures.empty() ? 0.0 : 15.0,  // tap a picture
      12,                                   // tap anywhere
      20,                                   // drag from something to anywhere
      pad ? 20.0 : 0.0,                     // steer with the joystick
      3,                                    // hints
      1,                                    // back to level select
      m_outcome ? 25.0 : 0.0,               // the outcome dialog's button
      1,                                    // a trip to the background
      2,                                    // a touch off the design area
      hero ? 15.0 : 0.0,                    // push the hero on
      2,                                    // a key
  };
  std::discrete_distribution<int> gesture(std::begin(weights), std::end(weights));
  switch (gesture(m_rng)) {
    case 0:
      tap(near(pick(sight.controls)->at, 8));
      break;
    case 1:
      tap(near(pick(sight.pictures)->at, 20));
      break;
    case 2:
      tap(anywhere());
      break;
    case 3: {
      const auto& from = !sight.controls.empty() && chance(0.6) ? sight.controls : sight.pictures;
      drag(from.empty() ? anywhere() : near(pick(from)->at, 6), anywhere());
      break;
    }
    case 4:
      joystick(pad->at);
      break;
    case 5:
      tap(kHint);
      break;
    case 6:
      tap(kBack);
      break;
    case 7:
      tap(kDialogButton);
      break;
    case 8:
      trip();
      break;
    case 9:
      tap(anywhere(120));
      break;
    case 10:
      tap(near(hero->at, 15));
      break;
    default:
      press();
      break;
  }
}

void Monkey::chooseOnMenu(const MonkeySight& sight) {
  const double weights[] = {
      20,                                   // a level number
      m_screen < 0 ? 15.0 : 2.0,            // the intro's continue
      sight.controls.empty() ? 0.0 : 15.0,  // any button
      20,                                   // anywhere
      5,                                    // a drag
      2,                                    // where the back button is on other screens
      1,                                    // a trip to the background
  };
  std::discrete_distribution<int> gesture(std::begin(weights), std::end(weights));
  switch (gesture(m_rng)) {
    case 0:
      tap(near(levelButton(between(1, std::clamp(m_plan.screens - 2, 1, kLevelButtons))), 10));
      break;
    case 1:
      tap(kIntroContinue);
      break;
    case 2:
      tap(near(pick(sight.controls)->at, 8));
      break;
    case 3:
      tap(anywhere());
      break;
    case 4:
      drag(anywhere(), anywhere());
      break;
    case 5:
      tap(kBack);
      break;
    default:
      trip();
      break;
  }
}

void Monkey::chooseOnEnding(const MonkeySight& sight) {
  const double weights[] = {
      sight.controls.empty() ? 0.0 : 10.0,  // any button (the back button)
      20,                                   // anywhere
      5,                                    // a drag
      1,                                    // a trip to the background
  };
  std::discrete_distribution<int> gesture(std::begin(weights), std::end(weights));
  switch (gesture(m_rng)) {
    case 0:
      tap(near(pick(sight.controls)->at, 8));
      break;
    case 1:
      tap(anywhere());
      break;
    case 2:
      drag(anywhere(), anywhere());
      break;
    default:
      trip();
      break;
  }
}

void Monkey::tap(Vec2 at) {
  m_ops.push_back({Op::Kind::Touch, TouchPhase::Began, at, 0, 0});
  // Mostly a quick tap, sometimes a long press.
  const int hold = chance(0.2) ? between(10, 60) : between(0, 3);
  m_ops.push_back({Op::Kind::Touch, TouchPhase::Ended, at, 0, hold});
}

void Monkey::drag(Vec2 from, Vec2 to) {
  m_ops.push_back({Op::Kind::Touch, TouchPhase::Began, from, 0, 0});
  const int steps = between(2, 90);
  for (int i = 1; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    m_ops.push_back({Op::Kind::Touch, TouchPhase::Moved, near(from + (to - from) * t, 3), 0, 0});
  }
  m_ops.push_back({Op::Kind::Touch, TouchPhase::Ended, to, 0, between(0, 20)});
}

void Monkey::joystick(Vec2 pad) {
  const Vec2 start = near(pad, 25);
  m_ops.push_back({Op::Kind::Touch, TouchPhase::Began, start, 0, 0});
  const Vec2 release = near(pad, 170);
  const int moves = between(0, 8);
  for (int i = 1; i <= moves; ++i) {
    const float t = float(i) / float(moves + 1);
    m_ops.push_back({Op::Kind::Touch, TouchPhase::Moved, start + (release - start) * t, 0, 0});
  }
  // Sometimes exactly on the centre: a release with no direction.
  m_ops.push_back(
      {Op::Kind::Touch, TouchPhase::Ended, chance(0.03) ? pad : release, 0, between(0, 10)});
}

void Monkey::trip() {
  m_ops.push_back({Op::Kind::Background, TouchPhase::Began, {}, 0, 0});
  m_ops.push_back({Op::Kind::Foreground, TouchPhase::Began, {}, 0, between(1, 90)});
}

void Monkey::press() {
  static const char* const kKeys[] = {"escape", "r", "m", "p"};
  const char* key = kKeys[between(0, int(std::size(kKeys)) - 1)];
  m_ops.push_back({Op::Kind::Key, TouchPhase::Began, {}, 0, 0, key});
  // A pause is lifted again, and a mute undone now and then.
  if (key[0] == 'p' || (key[0] == 'm' && chance(0.5)))
    m_ops.push_back({Op::Kind::Key, TouchPhase::Began, {}, 0, between(1, 90), key});
}

void Monkey::jumpTo(int screen) {
  if (screen < 0) return;
  // A finger still down is lifted where it is after the jump: the new screen
  // gets an up it never saw go down, which it must shrug off.
  m_ops.clear();
  m_ops.push_back({Op::Kind::Goto, TouchPhase::Began, {}, screen, 0});
  if (m_fingerDown)
    m_ops.push_back({Op::Kind::Touch, TouchPhase::Ended, anywhere(), 0, between(0, 5)});
  if (m_inBackground) m_ops.push_front({Op::Kind::Foreground, TouchPhase::Began, {}, 0, 0});
}

Vec2 Monkey::anywhere(float margin) {
  std::uniform_real_distribution<float> x(-margin, kWidth + margin);
  std::uniform_real_distribution<float> y(-margin, kHeight + margin);
  const float px = x(m_rng);
  return {px, y(m_rng)};
}

Vec2 Monkey::near(Vec2 p, float radius) {
  std::uniform_real_distribution<float> d(-radius, radius);
  const float dx = d(m_rng);
  return {p.x + dx, p.y + d(m_rng)};
}

const MonkeySight::Target* Monkey::pick(const std::vector<MonkeySight::Target>& from) {
  return &from[std::size_t(between(0, int(from.size()) - 1))];
}

const MonkeySight::Target* Monkey::find(const MonkeySight& sight, const std::string& image) {
  for (const auto& t : sight.controls)
    if (t.image == image) return &t;
  return nullptr;
}

const MonkeySight::Target* Monkey::findPicture(const MonkeySight& sight,
                                               const std::string& prefix) {
  for (const auto& t : sight.pictures)
    if (t.image.rfind(prefix, 0) == 0) return &t;
  return nullptr;
}

int Monkey::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

void Monkey::note(const std::string& what) {
  m_recent.push_back("frame " + std::to_string(m_frame) + ": " + what);
  if (m_recent.size() > kRecent) m_recent.pop_front();
}

std::string Monkey::recentActions() const {
  std::string out;
  for (const std::string& line : m_recent) out += line + "\n";
  return out;
}

}  // namespace shell
