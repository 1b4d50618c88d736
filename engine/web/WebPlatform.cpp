#include <engine_web/WebPlatform.h>

#include <SDL.h>
#include <emscripten.h>

#include <utility>

namespace engine_web {

namespace {

std::function<bool()> g_frame;
std::function<void(bool)> g_visibility;

int g_framesPerRefresh = 1;

bool runOne() {
  static bool s_first = true;
  if (!g_frame || !g_frame()) return false;
  if (s_first)
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  s_first = false;
  return true;
}

void oneFrame() {
  bool running = true;
  for (int i = 0; i < g_framesPerRefresh && running; ++i) running = runOne();
  if (running) return;
  emscripten_cancel_main_loop();
  // The frame function has returned, so it can go now: before anything its
  // last frame scheduled (the next trial) starts a loop of its own.
  g_frame = nullptr;
}

// SDL runs event watches the moment an event is sent, so this sees the page
// hide from inside the browser's own visibility callback.
int onSdlEvent(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT || !g_visibility) return 0;
  if (event->window.event == SDL_WINDOWEVENT_HIDDEN) g_visibility(true);
  if (event->window.event == SDL_WINDOWEVENT_SHOWN) g_visibility(false);
  return 0;
}

}  // namespace

void runFrames(std::function<bool()> frame) {
  g_frame = std::move(frame);
  // A scripted replay may ask for several game frames per display refresh.
  g_framesPerRefresh = EM_ASM_INT({ return Module.framesPerRefresh | 0; });
  if (g_framesPerRefresh < 1) g_framesPerRefresh = 1;
  // 0 frames a second: the browser's own refresh paces the loop; and it does
  // not pretend to loop forever, so the caller's stack unwinds normally.
  emscripten_set_main_loop(oneFrame, 0, 0);
}

const char* persistentFolder() { return "/data"; }

void persist() {
  // The page's script queues the copies, so two writes in quick succession
  // never run two copies at once.
  EM_ASM({
    if (Module.rookwardenPersist) Module.rookwardenPersist();
  });
}

void watchVisibility(std::function<void(bool hidden)> changed) {
  const bool first = !g_visibility;
  g_visibility = std::move(changed);
  if (first) SDL_AddEventWatch(onSdlEvent, nullptr);
}

void reportExit(int status) {
  EM_ASM(
      {
        if (Module.rookwardenExited) Module.rookwardenExited($0);
      },
      status);
}

}  // namespace engine_web
