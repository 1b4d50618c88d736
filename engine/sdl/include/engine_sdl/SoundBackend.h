#pragma once

#include <engine/Audio.h>

#include <memory>
#include <string>
#include <thread>

namespace engine_sdl {

// The window's sound. SDL2_mixer and the libraries it brings (a decoder for
// every format it knows, a synthesiser and its sound fonts' parser) take
// 6-8 ms to load, so on the desktop they live in a library of their own,
// loaded on a thread while the window opens instead of before the game
// starts. The browser build links them in.
class SoundBackend {
 public:
  SoundBackend() = default;
  ~SoundBackend();
  SoundBackend(const SoundBackend&) = delete;
  SoundBackend& operator=(const SoundBackend&) = delete;

  // Starts loading the library on a thread of its own. Call it after
  // SDL_Init: SDL loads libdbus as it starts, and would wait for this
  // loading to finish first.
  void startLoading();
  // The audio engine on the default device, once the library is loaded
  // (loading it now if nobody started it); nullptr and why when there is
  // no sound.
  std::unique_ptr<engine::AudioEngine> open(std::string& why);

 private:
  void load();
  std::thread m_loader;
  // Kept loaded for the run: the engine's code is there. (The browser build
  // has no library to load.)
  [[maybe_unused]] void* m_library = nullptr;
  [[maybe_unused]] std::string m_error;  // why the library could not be loaded
  bool m_loaded = false;
};

}  // namespace engine_sdl
