#pragma once

#include <engine/Audio.h>

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine_sdl {

class EffectLoader;

// Music and effects through SDL2_mixer. Muting is done here at the mixer, so
// the game's own volume calls keep their values while muted.
class SdlAudioEngine : public engine::AudioEngine {
 public:
  // nullptr (and the reason in `why`) when no audio device can be opened.
  static std::unique_ptr<SdlAudioEngine> open(std::string& why);
  ~SdlAudioEngine() override;

 protected:
  void doPreloadMusic(const std::string& path) override;
  void doPlayMusic(const std::string& path, bool loop) override;
  void doStopMusic() override;
  void doPauseMusic() override;
  void doResumeMusic() override;
  void doSetMusicVolume(float volume) override;
  void doPreloadEffect(const std::string& path) override;
  unsigned doPlayEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
  void doStopEffect(unsigned id) override;
  void doPauseAllEffects() override;
  void doResumeAllEffects() override;
  void doStopAllEffects() override;
  void doSetMuted(bool muted) override;

 private:
  SdlAudioEngine() = default;
  Mix_Music* music(const std::string& path);
  // The effect, decoded now unless it was decoded ahead.
  Mix_Chunk* chunk(const std::string& path);
  // False (and the reason reported) for a file not to be decoded at all.
  bool effectWorthLoading(const std::string& path);
  void keepLoaded(const std::string& path, Mix_Chunk* c, const std::string& error);
  // Takes every effect decoded ahead since the last look.
  void collectPreloaded();
  void applyMusicVolume();

  std::map<std::string, Mix_Music*> m_music;
  std::map<std::string, Mix_Chunk*> m_chunks;
  std::unique_ptr<EffectLoader> m_loader;  // effects preloaded are decoded there
  // Which effect each channel is playing, so a stale id never stops a newer sound.
  std::map<int, unsigned> m_channelEffect;
  std::map<int, float> m_channelGain;
  // Far above the ids the engine hands out itself for effects that did not play.
  static constexpr unsigned kFirstEffect = 1u << 24;
  unsigned m_nextEffect = kFirstEffect;
  float m_musicVolume = 1;
  bool m_muted = false;
};

}  // namespace engine_sdl
