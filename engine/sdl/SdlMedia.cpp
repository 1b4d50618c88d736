#include <engine_sdl/SdlMedia.h>

#include "SdlMediaFunctions.h"

#include <atomic>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine_sdl {

namespace {

// The libraries' functions, once loaded, and why they could not be.
MediaFunctions g_loaded;
std::string g_loadError;

#ifdef __EMSCRIPTEN__

void load() {
  g_loaded = {&::IMG_Init,
              &::IMG_Quit,
              &::IMG_Load,
              &::IMG_SavePNG_RW,
              &::TTF_Init,
              &::TTF_Quit,
              &::TTF_OpenFont,
              &::TTF_CloseFont,
              &::TTF_SetFontWrappedAlign,
              &::TTF_RenderUTF8_Blended,
              &::TTF_RenderUTF8_Blended_Wrapped};
}

#else

// The two libraries' names as SDL2's builds give them.
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
constexpr const char* kTextLibrary = "libSDL2_ttf-2.0.so.0";

template <typename Fn>
void take(void* library, const char* name, Fn& fn, std::string& why) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  if (!fn && why.empty()) why = std::string("no ") + name + " in SDL_image or SDL_ttf";
}

// Both libraries stay loaded: their code backs every picture and text
// until exit.
void load() {
  void* image = dlopen(kImageLibrary, RTLD_NOW | RTLD_LOCAL);
  void* text = image ? dlopen(kTextLibrary, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (!image || !text) {
    g_loadError = dlerror();
    return;
  }
  MediaFunctions m;
  std::string why;
  take(image, "IMG_Init", m.IMG_Init, why);
  take(image, "IMG_Quit", m.IMG_Quit, why);
  take(image, "IMG_Load", m.IMG_Load, why);
  take(image, "IMG_SavePNG_RW", m.IMG_SavePNG_RW, why);
  take(text, "TTF_Init", m.TTF_Init, why);
  take(text, "TTF_Quit", m.TTF_Quit, why);
  take(text, "TTF_OpenFont", m.TTF_OpenFont, why);
  take(text, "TTF_CloseFont", m.TTF_CloseFont, why);
  take(text, "TTF_SetFontWrappedAlign", m.TTF_SetFontWrappedAlign, why);
  take(text, "TTF_RenderUTF8_Blended", m.TTF_RenderUTF8_Blended, why);
  take(text, "TTF_RenderUTF8_Blended_Wrapped", m.TTF_RenderUTF8_Blended_Wrapped, why);
  if (why.empty())
    g_loaded = m;
  else
    g_loadError = why;
}

#endif

// Why the media cannot be had (the libraries missing, or failing to
// start), and stand-ins that fail as SDL's own functions do, SDL's error
// saying it, so every caller's warning names it and the game goes on.
std::mutex g_startLock;
std::string g_failure;
void fail() {
  std::lock_guard<std::mutex> hold(g_startLock);
  SDL_SetError("%s", g_failure.c_str());
}
const MediaFunctions kFailing = {
    [](int) { return fail(), 0; },
    [] {},
    [](const char*) -> SDL_Surface* { return fail(), nullptr; },
    [](SDL_Surface*, SDL_RWops*, int) { return fail(), -1; },
    [] { return fail(), -1; },
    [] {},
    [](const char*, int) -> TTF_Font* { return fail(), nullptr; },
    [](TTF_Font*) {},
    [](TTF_Font*, int) {},
    [](TTF_Font*, const char*, SDL_Color) -> SDL_Surface* { return fail(), nullptr; },
    [](TTF_Font*, const char*, SDL_Color, Uint32) -> SDL_Surface* { return fail(), nullptr; }};

std::once_flag g_loadOnce;
void loadOnce() { std::call_once(g_loadOnce, load); }

// The thread loading ahead: joined by startMedia, or at exit.
struct AheadThread {
  std::mutex lock;
  std::thread thread;
  void join() {
    std::lock_guard<std::mutex> hold(lock);
    if (thread.joinable()) thread.join();
  }
  ~AheadThread() { join(); }
} g_ahead;

// How many starts are not stopped yet, whether the libraries are started
// (IMG_Init, TTF_Init), and `g_ready` once media() may answer at once;
// all but the last under g_startLock.
int g_starts = 0;
bool g_started = false;
std::atomic<bool> g_ready{false};

// Starts the libraries if a start is due; why not, or empty. Holds
// g_startLock.
std::string startLocked() {
  if (g_started || g_starts == 0) return {};
  loadOnce();
  if (!g_loadError.empty()) return g_loadError;
  if ((g_loaded.IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return IMG_GetError();
  if (g_loaded.TTF_Init() != 0) {
    std::string why = TTF_GetError();
    g_loaded.IMG_Quit();
    return why;
  }
  g_started = true;
  g_ready.store(true, std::memory_order_release);
  return {};
}

}  // namespace

void loadMediaAhead() {
#ifndef __EMSCRIPTEN__
  std::lock_guard<std::mutex> hold(g_ahead.lock);
  if (!g_ahead.thread.joinable()) g_ahead.thread = std::thread(loadOnce);
#endif
}

bool startMedia(std::string& why) {
  g_ahead.join();
  std::lock_guard<std::mutex> hold(g_startLock);
  ++g_starts;
  why = startLocked();
  if (why.empty()) return true;
  --g_starts;
  return false;
}

void startMediaWhenUsed() {
  std::lock_guard<std::mutex> hold(g_startLock);
  ++g_starts;
}

void stopMedia() {
  std::lock_guard<std::mutex> hold(g_startLock);
  if (g_starts == 0 || --g_starts > 0 || !g_started) return;
  g_ready.store(false, std::memory_order_relaxed);
  g_started = false;
  g_loaded.TTF_Quit();
  g_loaded.IMG_Quit();
}

const MediaFunctions& media() {
  if (g_ready.load(std::memory_order_acquire)) return g_loaded;
  std::lock_guard<std::mutex> hold(g_startLock);
  std::string why = startLocked();
  if (g_started) return g_loaded;
  if (g_starts > 0) {
    g_failure = why;
    return kFailing;
  }
  // Never started: what the libraries do without it.
  loadOnce();
  g_failure = g_loadError;
  return g_loadError.empty() ? g_loaded : kFailing;
}

}  // namespace engine_sdl
