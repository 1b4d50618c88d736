/*
 * Starts the game inside the test process, steps it frame by frame and records what it logs. The
 * constructor resets the engine and the game's statics, hooks up logging, audio, settings and
 * resources, and only then launches the game. Tests then send touches and run frames, and look at
 * the result through the recorded events, each stored as "FRAME text", or through the nodes under
 * the current layer. The engine's singletons are shared by the whole process, so harnesses must
 * live one after another, not side by side.
 */
#include "tests/game/GameHarness.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <sstream>

#include "app/GameApp.h"
#include "app/GameHooks.h"

using namespace engine;

namespace {
// Statics outlive a harness, so this runs both before the launch and after the exit; otherwise one
// test's level, type and block table would carry over into the next.
void resetGameStatics() {
  HelloWorld::m_nLevel = 0;
  HelloWorld::m_nType = 0;
  std::fill(std::begin(HelloWorld::m_arrBlock), std::end(HelloWorld::m_arrBlock), 0);
  HelloWorld::m_arrBlock[0] = 1;
  HelloWorld::m_arrBlock[1] = 1;
}

// Walks depth first and adds a node before its children, which settles the node that
// firstWithImage returns. A node matching by both names is still added once.
void collectWithImage(Node* node, const std::string& image, std::vector<Node*>& out) {
  if (node->imageName() == image || node->frameName() == image) out.push_back(node);
  // A control is one thing on screen: its background is not counted apart.
  if (node->isControl()) return;
  for (Node* child : node->getChildren()) collectWithImage(child, image, out);
}

// Image names are compared without the asset folder.
std::string assetName(const std::string& path) {
  // The last "res/" decides, and 4 is its length: "a/res/b.png" gives "b.png".
  auto at = path.rfind("res/");
  return at == std::string::npos ? path : path.substr(at + 4);
}
}  // namespace

GameHarness::GameHarness(int storedProgress, Rules rules)
    : GameHarness(rules, Size(960, 640), storedProgress) {}

GameHarness::GameHarness(Rules rules, Size frame) : GameHarness(rules, frame, kNoProgress) {}

GameHarness::GameHarness(Rules rules, Size frame, int storedProgress) {
  // The process id keeps test programs running at the same time apart, and the counter does so for
  // harnesses within one process.
  static std::atomic<int> counter{0};
  m_dir = std::filesystem::temp_directory_path() /
          ("rookwarden-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(m_dir);
  m_settingsPath = m_dir / "settings.ini";

  Director::instance().reset();
  resetGameStatics();
  Log::setSink([this](LogLevel level, const std::string& tag, const std::string& text) {
    if (level == LogLevel::Warning || level == LogLevel::Error)
      m_warnings.push_back(tag + ": " + text);
  });
  EventLog::setListener([this](const std::string& line) {
    std::string text = line;
    // Effects and music are logged by asset name.
    auto space = text.find(' ');
    // The whole first word has to match: "effect a/res/hit.wav" is kept as "effect hit.wav", while
    // a line starting with "effects" is left alone.
    if (space != std::string::npos &&
        (text.compare(0, space, "effect") == 0 || text.compare(0, space, "music") == 0)) {
      text = text.substr(0, space + 1) + assetName(text.substr(space + 1));
    }
    m_events.push_back(std::to_string(EventLog::frameOf(Director::instance().frameCount())) + " " +
                       text);
  });
  AudioEngine::setInstance(new RecordingAudioEngine());
  Settings::instance().setPath(m_settingsPath.string());
  // Written after setPath, so the value goes to this harness's own file, and before onWrite is
  // set, so it makes no "store" event.
  if (storedProgress != kNoProgress) {
    Settings::instance().setIntegerForKey(HelloWorld::kProgressKey, storedProgress);
  }
  m_events.clear();
  Settings::instance().onWrite = [](const std::string& key, int value, bool stored) {
    EventLog::emit((stored ? "store " : "store-failed ") + key + " " + std::to_string(value));
  };
  FileUtils::instance().setSearchPaths({});
  FileUtils::instance().setResourceRoot(ROOKWARDEN_RES_PARENT);
  FileUtils::instance().clearMissingReports();
  setCurrentRenderer(nullptr);
  Director::instance().setOpenGLView(new HeadlessGLView(frame));
  rookwarden_set_classic(rules == Rules::Classic ? 1 : 0);
  rookwarden_entry(nullptr);
  Application::getInstance()->initGLContextAttrs();
  Application::getInstance()->applicationDidFinishLaunching();
}

GameHarness::~GameHarness() {
  // The listener and the sink hold this harness's address. They stay on through the exit and the
  // reset, so lines logged there are still caught, and are cleared before the members they write
  // to are destroyed.
  rookwarden_exit();
  Director::instance().reset();
  EventLog::setListener(nullptr);
  Settings::instance().onWrite = nullptr;
  Log::setSink(nullptr);
  resetGameStatics();
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
}

// A wait of 0.6 seconds runs 36 frames.
void GameHarness::wait(double seconds) { frames(int(std::lround(seconds * 60))); }

// Each touch is followed by its own frame, so a tap takes two frames and two touches never share
// one.
void GameHarness::touch(TouchPhase phase, Vec2 p) {
  TouchDispatcher::instance().queue(1, phase, p);
  frames(1);
}

void GameHarness::tap(Vec2 p) {
  touch(TouchPhase::Began, p);
  touch(TouchPhase::Ended, p);
}
void GameHarness::down(Vec2 p) { touch(TouchPhase::Began, p); }
void GameHarness::move(Vec2 p) { touch(TouchPhase::Moved, p); }
void GameHarness::up(Vec2 p) { touch(TouchPhase::Ended, p); }

// A drag of 0.5 seconds makes 30 moves, with t going from 1/30 to 1, and takes 32 frames with the
// press and the release. Even a drag of zero seconds makes one move.
void GameHarness::drag(Vec2 from, Vec2 to, double seconds) {
  int steps = std::max(1, int(std::lround(seconds * 60)));
  down(from);
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    move(from + (to - from) * t);
  }
  up(to);
}

void GameHarness::gotoScreen(int n) {
  rookwarden_goto_screen(n);
  frames(1);
}

bool GameHarness::runUntilOutcome(double maxSeconds) {
  int limit = int(std::lround(maxSeconds * 60));
  for (int i = 0; i < limit; ++i) {
    // Looks through everything recorded since the launch, so an outcome that is already there ends
    // the run before another frame is played.
    for (const std::string& e : m_events) {
      if (e.find(" outcome ") != std::string::npos) return true;
    }
    frames(1);
  }
  return false;
}

void GameHarness::background() {
  // Emitted first, so the marker stands ahead of whatever the game logs in response.
  EventLog::emit("background");
  Application::getInstance()->applicationDidEnterBackground();
}

void GameHarness::foreground() {
  EventLog::emit("foreground");
  Application::getInstance()->applicationWillEnterForeground();
}

// Looks only at the scene's direct children. Null when there is no scene or none of them is a
// HelloWorld.
HelloWorld* GameHarness::layer() const {
  Scene* scene = Director::instance().getNewestScene();
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren()) {
    if (auto* hw = dynamic_cast<HelloWorld*>(child)) return hw;
  }
  return nullptr;
}

RecordingAudioEngine& GameHarness::audio() const {
  // The cast holds because the constructor installed a RecordingAudioEngine.
  return static_cast<RecordingAudioEngine&>(AudioEngine::instance());
}

bool GameHarness::sawEvent(const std::string& line) const { return frameOf(line) >= 0; }

std::size_t GameHarness::countEvents(const std::string& line) const {
  return std::size_t(std::count_if(m_events.begin(), m_events.end(), [&](const std::string& e) {
    // Drops the frame number and compares the rest whole: "12 outcome win 3" counts for "outcome
    // win 3" but not for "outcome win".
    return e.substr(e.find(' ') + 1) == line;
  }));
}

long GameHarness::frameOf(const std::string& line) const {
  for (const std::string& e : m_events) {
    auto space = e.find(' ');
    if (e.substr(space + 1) == line) return std::stol(e.substr(0, space));
  }
  return -1;
}

std::vector<Node*> GameHarness::nodesWithImage(const std::string& image) const {
  std::vector<Node*> out;
  if (HelloWorld* hw = layer()) {
    // Starts from the layer's children, so the layer itself is never in the result; without a
    // layer the list is empty.
    for (Node* child : hw->getChildren()) collectWithImage(child, image, out);
  }
  return out;
}

Node* GameHarness::firstWithImage(const std::string& image) const {
  auto all = nodesWithImage(image);
  return all.empty() ? nullptr : all.front();
}

std::string GameHarness::dump() const {
  std::ostringstream out;
  dumpTree(Director::instance().getNewestScene(), out);
  return out.str();
}

uint64_t GameHarness::frame() const { return Director::instance().frameCount(); }
