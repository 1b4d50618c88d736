#pragma once

#include <engine/Engine.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scene/HelloWorld.h"

// Runs the real game in-process on the headless clock: fixed 1/60 s frames,
// no window, a recording audio engine, a settings file of its own, and the
// generated asset pack. Touches go through the engine's dispatcher exactly as
// the shell's do.
class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // storedProgress < 0 (other than kNoProgress) is written as it is.
  static constexpr int kNoProgress = -1000000;
  // Tests play the classic rules unless they ask for the default mode.
  enum class Rules { Classic, Default };
  explicit GameHarness(int storedProgress = kNoProgress, Rules rules = Rules::Classic);
  // Frame size of the headless view, in pixels.
  GameHarness(Rules rules, engine::Size frame);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  void frames(int n);
  void wait(double seconds);  // rounded to whole frames
  void tap(engine::Vec2 p);
  void down(engine::Vec2 p);
  void move(engine::Vec2 p);
  void up(engine::Vec2 p);
  void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
  // Goes straight to a screen (as a script's "level N") and runs one frame.
  void gotoScreen(int n);
  // Runs frames until an "outcome" event appears or the time runs out.
  bool runUntilOutcome(double maxSeconds);
  void background();
  void foreground();

  // The layer of the newest scene (the incoming one during a transition).
  HelloWorld* layer() const;
  engine::RecordingAudioEngine& audio() const;
  const std::vector<std::string>& events() const { return m_events; }
  bool sawEvent(const std::string& line) const;
  std::size_t countEvents(const std::string& line) const;
  // Frame number of the first matching event, or -1.
  long frameOf(const std::string& line) const;
  // Every node under the layer whose image (or shown frame) is `image`.
  std::vector<engine::Node*> nodesWithImage(const std::string& image) const;
  engine::Node* firstWithImage(const std::string& image) const;
  std::size_t warnings() const { return m_warnings.size(); }
  const std::vector<std::string>& warningLines() const { return m_warnings; }
  std::string dump() const;
  uint64_t frame() const;
  const std::filesystem::path& settingsPath() const { return m_settingsPath; }

 private:
  GameHarness(Rules rules, engine::Size frame, int storedProgress);
  void touch(engine::TouchPhase phase, engine::Vec2 p);
  std::filesystem::path m_dir;
  std::filesystem::path m_settingsPath;
  std::vector<std::string> m_events;
  std::vector<std::string> m_warnings;
};
