// The mixer backend, on SDL's dummy audio device (no sound card needed).
#include <engine/Engine.h>
#include <engine_sdl/SdlAudioEngine.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A second of 8-bit mono silence.
void writeWav(const fs::path& path) {
  const std::uint32_t rate = 8000, samples = 8000;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size covers what follows it: 4 bytes of "WAVE", 8 + 16 for the format chunk and 8 for
  // the data header make 36, plus the samples at one byte each.
  u32(36 + samples);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: 8000 samples of one channel and one byte, the same number as the sample
  // rate.
  u32(rate);
  u16(1);
  u16(8);
  out << "data";
  u32(samples);
  // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not zero.
  out << std::string(samples, '\x80');
}

// Gives the lowest channel now playing, or -1 if none is. Mix_AllocateChannels(-1) only asks for
// the channel count and changes nothing.
int playingChannel() {
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) return c;
  return -1;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before open, because SDL picks its audio driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto engine = engine_sdl::SdlAudioEngine::open(why);
    ASSERT_TRUE(engine) << why;
    // The engine is installed as the shared instance the tests fetch, so release() gives up the
    // local ownership. TearDown closes it with end().
    engine::AudioEngine::setInstance(engine.release());
    // The process id keeps test runs going on at the same time out of each other's files.
    m_dir = fs::temp_directory_path() / ("rw-audio-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    writeWav(m_dir / "beep.wav");
  }
  void TearDown() override {
    engine::AudioEngine::end();
    fs::remove_all(m_dir);
  }
  std::string beep() const { return (m_dir / "beep.wav").string(); }
  fs::path m_dir;
};

TEST_F(SdlAudioTest, EffectsPlayAndStopByTheirId) {
  auto& audio = engine::AudioEngine::instance();
  unsigned first = audio.playEffect(beep());
  unsigned second = audio.playEffect(beep(), true);
  EXPECT_NE(first, second);
  // Channel -1 makes Mix_Playing and Mix_Paused count over all channels.
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.stopEffect(first);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.stopEffect(first);  // already stopped: the looping one keeps going
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.pauseAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, GainAndMuteSetTheMixerVolumes) {
  auto& audio = engine::AudioEngine::instance();
  audio.setBackgroundMusicVolume(0.5f);
  // Volumes run to MIX_MAX_VOLUME, which is 128: 0.5 gives 64, and the effect's gain of 0.25 below
  // gives 32. Passing -1 as the volume only reads it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  audio.playEffect(beep(), true, 1, 0, 0.25f);
  int channel = playingChannel();
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);

  audio.setMuted(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  audio.setBackgroundMusicVolume(1.0f);  // the game's own calls stay silent while muted
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  // Clears the looping effect so that playingChannel() finds the new one, which has to start
  // silent.
  audio.stopAllEffects();
  audio.playEffect(beep(), false, 1, 0, 1);
  EXPECT_EQ(Mix_Volume(playingChannel(), -1), 0);

  audio.setMuted(false);
  // Unmuting brings back the volume set while muted, 1.0, and not the 0.5 from before. The effect
  // started in silence gets its own gain of 1.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Volume(playingChannel(), -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, AMissingFileIsReportedOnce) {
  auto& audio = engine::AudioEngine::instance();
  // The warning count is shared by the whole process, so only the difference is compared.
  std::size_t before = engine::Log::warningCount();
  std::string gone = (m_dir / "gone.mp3").string();
  audio.preloadEffect(gone);
  audio.playEffect(gone);
  audio.playEffect(gone);
  audio.playBackgroundMusic(gone);
  audio.playBackgroundMusic(gone);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(engine::Log::warningCount() - before, 2u);  // one as an effect, one as music
}

// Preloaded effects are decoded on a thread of their own: one played at once
// still sounds, and a broken one is named once however often it is asked for.
TEST_F(SdlAudioTest, PreloadedEffectsPlayAndBrokenOnesAreNamedOnce) {
  auto& audio = engine::AudioEngine::instance();
  const std::string broken = (m_dir / "broken.mp3").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // preload reads it.
  std::ofstream(broken) << "not a sound";
  const std::size_t before = engine::Log::warningCount();
  for (const std::string& path : {beep(), broken}) audio.preloadEffect(path);
  audio.playEffect(beep());
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.playEffect(broken);
  audio.playEffect(broken);
  audio.preloadEffect(broken);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Two plays and two preloads of the broken file add up to a single warning.
  EXPECT_EQ(engine::Log::warningCount() - before, 1u);
}

}  // namespace
