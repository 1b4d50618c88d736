/*
 * Routes sound calls through one current engine: the public methods keep the music, volume and
 * mute state, then hand the work to the backend's do... methods. While no engine is set, or after
 * end(), the next call to instance() puts a recording engine in place, which notes effects with
 * the game time instead of playing them.
 */
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventLog.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// The one audio engine. The holder itself is never destroyed: an engine left
// at exit must not be torn down after the backend it plays through.
std::unique_ptr<AudioEngine>& current() {
  static auto* holder = new std::unique_ptr<AudioEngine>;
  return *holder;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
  if (!current()) current() = std::make_unique<RecordingAudioEngine>();
  return *current();
}

void AudioEngine::setInstance(AudioEngine* engine) {
  // The holder takes ownership and deletes the engine it had. Resetting it to the pointer it
  // already holds would delete the engine still in use, hence the early return.
  if (engine == current().get()) return;
  current().reset(engine);
}

void AudioEngine::end() { current().reset(); }

void AudioEngine::preloadBackgroundMusic(const std::string& path) { doPreloadMusic(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  EventLog::emit("music " + path);
  m_musicPlaying = true;
  m_musicPaused = false;
  doPlayMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
  m_musicPlaying = false;
  m_musicPaused = false;
  doStopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  // Only music that is playing and not yet paused reaches the backend, so a second pause does
  // nothing.
  if (!m_musicPlaying || m_musicPaused) return;
  m_musicPaused = true;
  doPauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  if (!m_musicPlaying || !m_musicPaused) return;
  m_musicPaused = false;
  doResumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // A volume of 1.4 is stored and sent as 1, and -0.2 as 0.
  m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
  doSetMusicVolume(m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& path) { doPreloadEffect(path); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
  EventLog::emit("effect " + path);
  const unsigned id = doPlayEffect(path, loop, pitch, pan, gain);
  // Backends without their own ids still hand out distinct ones.
  return id ? id : m_nextId++;
}

void AudioEngine::stopEffect(unsigned id) { doStopEffect(id); }
void AudioEngine::pauseAllEffects() { doPauseAllEffects(); }
void AudioEngine::resumeAllEffects() { doResumeAllEffects(); }
void AudioEngine::stopAllEffects() { doStopAllEffects(); }

void AudioEngine::setMuted(bool muted) {
  m_muted = muted;
  doSetMuted(muted);
}

unsigned RecordingAudioEngine::doPlayEffect(const std::string& p, bool, float, float, float) {
  record("playEffect", p);
  // Zero means no id of its own, so playEffect() hands out the next number from its counter.
  return 0;
}

void RecordingAudioEngine::record(const char* what, const std::string& path) {
  m_calls.push_back({Director::instance().gameTime(), what, path});
}

}  // namespace engine
