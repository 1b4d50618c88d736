#include <engine_sdl/SdlAudioEngine.h>

#include "EffectLoader.h"
#include "SoundEntry.h"

#include <engine/FileUtils.h>
#include <engine/Log.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine_sdl {

namespace {

constexpr int kChannels = 32;

// Sound libraries print their own complaints about missing devices straight to
// stderr; we report the failure once ourselves, so they are hushed while the
// device opens (unless debugging).
class QuietStderr {
 public:
  QuietStderr() {
    if (engine::Log::verbose()) return;
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved = -1;
};

// Whether to load a file: one the file lookup already named missing (the
// game's effects are looked up first) is not tried or named again.
constexpr std::uintmax_t kMaxEffectBytes = 16 * 1024 * 1024;

// Decodes an effect. The file is opened and closed here, not by the mixer:
// its loader returns early on a file too short to name its format without
// closing what it was handed, which leaked the file's handle for every such
// broken effect.
Mix_Chunk* loadEffect(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  return chunk;
}

bool worthLoading(const std::string& path) {
  const engine::FileUtils& files = engine::FileUtils::instance();
  return files.isFileExist(path) || !files.reportedMissing(path);
}

int toMixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string& why) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine);
  // Loading a chunk reads the file and converts it to the device's format,
  // which touches nothing the mixer's other calls change.
  engine->m_loader = std::make_unique<EffectLoader>(
      [](const std::string& path) {
        EffectLoader::Result result;
        result.chunk = loadEffect(path);
        if (!result.chunk) result.error = Mix_GetError();
        return result;
      },
      [](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); });
  return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
  collectPreloaded();  // a broken effect is still named
  m_loader.reset();    // before the mixer closes
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, m] : m_music)
    if (m) Mix_FreeMusic(m);
  for (auto& [path, c] : m_chunks)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
  auto it = m_music.find(path);
  if (it != m_music.end()) return it->second;
  const bool load = worthLoading(path);
  Mix_Music* m = load ? Mix_LoadMUS(path.c_str()) : nullptr;
  if (!m && load) engine::Log::warn("audio", "cannot load music " + path + ": " + Mix_GetError());
  m_music[path] = m;  // a failure is remembered: one warning per file
  return m;
}

bool SdlAudioEngine::effectWorthLoading(const std::string& path) {
  if (!worthLoading(path)) return false;
  // An effect is decoded whole into memory, at about twenty times its size
  // as an MP3: past 16 MB it is no sound effect, and it plays as silence.
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxEffectBytes && !ec) {
    engine::Log::warn("audio", "cannot load effect " + path + ": larger than 16 MB");
    return false;
  }
  return true;
}

void SdlAudioEngine::keepLoaded(const std::string& path, Mix_Chunk* c, const std::string& error) {
  if (!c) engine::Log::warn("audio", "cannot load effect " + path + ": " + error);
  m_chunks[path] = c;  // a failure is remembered: one warning per file
}

void SdlAudioEngine::collectPreloaded() {
  if (!m_loader) return;
  for (auto& [path, result] : m_loader->takeFinished())
    keepLoaded(path, result.chunk, result.error);
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
  collectPreloaded();
  auto it = m_chunks.find(path);
  if (it != m_chunks.end()) return it->second;
  if (EffectLoader::Result ahead; m_loader && m_loader->take(path, ahead)) {
    keepLoaded(path, ahead.chunk, ahead.error);
    return ahead.chunk;
  }
  if (!effectWorthLoading(path)) {
    m_chunks[path] = nullptr;
    return nullptr;
  }
  Mix_Chunk* c = loadEffect(path);
  keepLoaded(path, c, c ? "" : Mix_GetError());
  return c;
}

void SdlAudioEngine::applyMusicVolume() {
  Mix_VolumeMusic(m_muted ? 0 : toMixerVolume(m_musicVolume));
}

void SdlAudioEngine::doPreloadMusic(const std::string& path) { music(path); }

void SdlAudioEngine::doPlayMusic(const std::string& path, bool loop) {
  Mix_Music* m = music(path);
  if (!m) return;
  Mix_PlayMusic(m, loop ? -1 : 1);
  applyMusicVolume();
}

void SdlAudioEngine::doStopMusic() { Mix_HaltMusic(); }
void SdlAudioEngine::doPauseMusic() { Mix_PauseMusic(); }
void SdlAudioEngine::doResumeMusic() { Mix_ResumeMusic(); }

void SdlAudioEngine::doSetMusicVolume(float volume) {
  m_musicVolume = volume;
  applyMusicVolume();
}

void SdlAudioEngine::doPreloadEffect(const std::string& path) {
  collectPreloaded();
  if (m_chunks.count(path)) return;
  if (!m_loader || !m_loader->available()) {
    chunk(path);
    return;
  }
  if (effectWorthLoading(path))
    m_loader->request(path);
  else
    m_chunks[path] = nullptr;
}

unsigned SdlAudioEngine::doPlayEffect(const std::string& path, bool loop, float /*pitch*/,
                                      float pan, float gain) {
  // Pitch shifting is not offered by the mixer; every effect plays at pitch 1.
  Mix_Chunk* c = chunk(path);
  if (!c) return 0;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) return 0;
  m_channelGain[channel] = gain;
  Mix_Volume(channel, m_muted ? 0 : toMixerVolume(gain));
  pan = std::clamp(pan, -1.0f, 1.0f);
  Uint8 left = Uint8(std::lround(255 * (pan > 0 ? 1 - pan : 1.0f)));
  Uint8 right = Uint8(std::lround(255 * (pan < 0 ? 1 + pan : 1.0f)));
  Mix_SetPanning(channel, left, right);
  unsigned id = m_nextEffect++;
  if (m_nextEffect == 0) m_nextEffect = kFirstEffect;
  m_channelEffect[channel] = id;
  return id;
}

void SdlAudioEngine::doStopEffect(unsigned id) {
  for (auto& [channel, effect] : m_channelEffect)
    if (effect == id) {
      if (Mix_Playing(channel)) Mix_HaltChannel(channel);
      effect = 0;
    }
}

void SdlAudioEngine::doPauseAllEffects() { Mix_Pause(-1); }
void SdlAudioEngine::doResumeAllEffects() { Mix_Resume(-1); }

void SdlAudioEngine::doStopAllEffects() {
  Mix_HaltChannel(-1);
  m_channelEffect.clear();
}

void SdlAudioEngine::doSetMuted(bool muted) {
  m_muted = muted;
  applyMusicVolume();
  for (int channel = 0; channel < kChannels; ++channel) {
    auto it = m_channelGain.find(channel);
    float gain = it == m_channelGain.end() ? 1.0f : it->second;
    Mix_Volume(channel, muted ? 0 : toMixerVolume(gain));
  }
}

}  // namespace engine_sdl

engine::AudioEngine* rwengine_sdl_open_sound(std::string* why) {
  return engine_sdl::SdlAudioEngine::open(*why).release();
}
