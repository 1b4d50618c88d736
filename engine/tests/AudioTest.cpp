/*
 * Checks the audio engine without any sound: calls are made on the shared instance and then read
 * back from its own record, from the event log and from its state. The fixture collects event
 * lines for the whole test. The last test covers the text log in the same way, through a sink.
 */
#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Drops any instance set earlier, so each test starts with a fresh one. The first test relies
    // on getting the recording kind: its cast to a reference throws on any other.
    AudioEngine::setInstance(nullptr);
    EventLog::setListener([this](const std::string& line) { events.push_back(line); });
  }
  void TearDown() override {
    AudioEngine::end();
    EngineTest::TearDown();
  }
  std::vector<std::string> events;
};

TEST_F(AudioTest, CallsAreLoggedAndRecordedWithGameTime) {
  auto& audio = dynamic_cast<RecordingAudioEngine&>(AudioEngine::instance());
  startScene();
  audio.playBackgroundMusic("res/theme.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  runFrames(30, 0.1);
  const unsigned a = audio.playEffect("res/shot.wav");
  const unsigned b = audio.playEffect("res/shot.wav");
  EXPECT_NE(a, b);
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();  // already paused: not passed on
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());

  // The event log hears only of sounds that start, while the record also keeps pause, resume and
  // stop. The second pause and the last resume changed nothing and appear in neither.
  EXPECT_EQ(events, (std::vector<std::string>{"music res/theme.ogg", "effect res/shot.wav",
                                              "effect res/shot.wav"}));
  std::vector<std::string> what;
  for (const auto& c : audio.calls()) what.push_back(c.what);
  EXPECT_EQ(what, (std::vector<std::string>{"playBackgroundMusic", "playEffect", "playEffect",
                                            "pauseBackgroundMusic", "resumeBackgroundMusic",
                                            "stopBackgroundMusic"}));
  EXPECT_DOUBLE_EQ(audio.calls()[0].time, 0);
  // Thirty frames of 0.1 s passed before the first effect, and the stamp is game time, not clock
  // time.
  EXPECT_NEAR(audio.calls()[1].time, 3.0, 1e-9);
  EXPECT_EQ(audio.calls()[1].path, "res/shot.wav");
}

TEST_F(AudioTest, MuteIsRemembered) {
  AudioEngine& audio = AudioEngine::instance();
  EXPECT_FALSE(audio.isMuted());
  audio.setMuted(true);
  EXPECT_TRUE(audio.isMuted());
  // Volumes above 1 are cut to 1.
  audio.setBackgroundMusicVolume(3);
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);
}

TEST_F(AudioTest, LogLinesCarryLevelAndTag) {
  std::vector<std::string> seen;
  Log::setSink([&](LogLevel level, const std::string& tag, const std::string& text) {
    seen.push_back(std::to_string(int(level)) + tag + text);
  });
  // The count runs on across tests, so only the difference means anything.
  const std::size_t before = Log::warningCount();
  Log::setVerbose(false);
  Log::debug("t", "hidden");
  Log::info("t", "shown");
  Log::warn("t", "careful");
  EXPECT_EQ(seen, (std::vector<std::string>{"1tshown", "2tcareful"}));
  EXPECT_EQ(Log::warningCount(), before + 1);
}

}  // namespace
