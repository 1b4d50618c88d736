/*
 * Loads the sound library, on a thread of its own when startLoading is called ahead, and opens the
 * audio engine from it. open joins that thread before reading m_library or m_error, so it sees
 * what load left there. Built without ENGINE_SDL_SOUND_LIBRARY, open calls the entry directly.
 */
#include <engine_sdl/SoundBackend.h>

#include "SoundEntry.h"

#ifdef ENGINE_SDL_SOUND_LIBRARY
#include <dlfcn.h>
#endif

namespace engine_sdl {

SoundBackend::~SoundBackend() {
  // Destroying a joinable std::thread ends the program, and load still writes to this object.
  if (m_loader.joinable()) m_loader.join();
}

void SoundBackend::startLoading() {
#ifdef ENGINE_SDL_SOUND_LIBRARY
  if (!m_loaded && !m_loader.joinable()) m_loader = std::thread([this] { load(); });
#endif
}

#ifdef ENGINE_SDL_SOUND_LIBRARY

namespace {

// The sound library sits beside this one, wherever the game is installed.
std::string soundLibraryPath() {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&soundLibraryPath), &self) == 0 || !self.dli_fname)
    return ENGINE_SDL_SOUND_LIBRARY;
  const std::string here = self.dli_fname;
  const std::size_t slash = here.rfind('/');
  // From /opt/game/libx.so the cut keeps /opt/game/, slash included.
  return slash == std::string::npos ? std::string(ENGINE_SDL_SOUND_LIBRARY)
                                    : here.substr(0, slash + 1) + ENGINE_SDL_SOUND_LIBRARY;
}

}  // namespace

void SoundBackend::load() {
  const std::string path = soundLibraryPath();
  m_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_library) m_error = std::string("cannot load ") + dlerror();
  // Set on failure too: later opens report m_error instead of loading again.
  m_loaded = true;
}

std::unique_ptr<engine::AudioEngine> SoundBackend::open(std::string& why) {
  if (m_loader.joinable())
    m_loader.join();
  else if (!m_loaded)
    load();
  if (!m_library) {
    why = m_error;
    return nullptr;
  }
  auto entry = reinterpret_cast<OpenSoundFn>(dlsym(m_library, kOpenSoundSymbol));
  if (!entry) {
    why = std::string("no ") + kOpenSoundSymbol + " in the sound library";
    return nullptr;
  }
  return std::unique_ptr<engine::AudioEngine>(entry(&why));
}

#else

void SoundBackend::load() { m_loaded = true; }

std::unique_ptr<engine::AudioEngine> SoundBackend::open(std::string& why) {
  return std::unique_ptr<engine::AudioEngine>(rwengine_sdl_open_sound(&why));
}

#endif

}  // namespace engine_sdl
