#pragma once

#include <string>
#include <vector>

namespace engine {

// Music and effects. The public calls record an event ("music <file>" and
// "effect <file>" on the event log) and then call the backend's hooks.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  static AudioEngine& instance();
  static void setInstance(AudioEngine* engine);  // takes ownership; null: recording one
  static void end();                             // releases the instance

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = true);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return m_musicVolume; }
  bool isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }

  void preloadEffect(const std::string& path);
  unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                      float gain = 1);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

  // Mutes both music and effects without changing the game's own volume calls.
  void setMuted(bool muted);
  bool isMuted() const { return m_muted; }

 protected:
  virtual void doPreloadMusic(const std::string&) {}
  virtual void doPlayMusic(const std::string&, bool) {}
  virtual void doStopMusic() {}
  virtual void doPauseMusic() {}
  virtual void doResumeMusic() {}
  virtual void doSetMusicVolume(float) {}
  virtual void doPreloadEffect(const std::string&) {}
  virtual unsigned doPlayEffect(const std::string&, bool, float, float, float) { return 0; }
  virtual void doStopEffect(unsigned) {}
  virtual void doPauseAllEffects() {}
  virtual void doResumeAllEffects() {}
  virtual void doStopAllEffects() {}
  virtual void doSetMuted(bool) {}

 private:
  float m_musicVolume = 1;
  bool m_musicPlaying = false;
  bool m_musicPaused = false;
  bool m_muted = false;
  unsigned m_nextId = 1;
};

// Logs every call with the game time; the headless shell and tests use it.
class RecordingAudioEngine : public AudioEngine {
 public:
  struct Call {
    double time;
    std::string what;  // e.g. "playEffect", "pauseBackgroundMusic"
    std::string path;
  };
  const std::vector<Call>& calls() const { return m_calls; }
  void clearCalls() { m_calls.clear(); }

 protected:
  void doPreloadMusic(const std::string& p) override { record("preloadBackgroundMusic", p); }
  void doPlayMusic(const std::string& p, bool) override { record("playBackgroundMusic", p); }
  void doStopMusic() override { record("stopBackgroundMusic", {}); }
  void doPauseMusic() override { record("pauseBackgroundMusic", {}); }
  void doResumeMusic() override { record("resumeBackgroundMusic", {}); }
  void doSetMusicVolume(float) override { record("setBackgroundMusicVolume", {}); }
  void doPreloadEffect(const std::string& p) override { record("preloadEffect", p); }
  unsigned doPlayEffect(const std::string& p, bool, float, float, float) override;
  void doStopEffect(unsigned) override { record("stopEffect", {}); }
  void doPauseAllEffects() override { record("pauseAllEffects", {}); }
  void doResumeAllEffects() override { record("resumeAllEffects", {}); }
  void doStopAllEffects() override { record("stopAllEffects", {}); }

 private:
  void record(const char* what, const std::string& path);
  std::vector<Call> m_calls;
};

}  // namespace engine
