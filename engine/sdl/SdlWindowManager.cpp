#include "SdlWindowManager.h"

#ifdef ENGINE_SDL_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine_sdl {

#ifdef ENGINE_SDL_X11
namespace {

// The property's items of the given type on `owner`, or none; freed by XFree.
struct Property {
  unsigned char* data = nullptr;
  unsigned long count = 0;
  Property(Display* display, Window owner, Atom name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long after = 0;
    if (XGetWindowProperty(display, owner, name, 0, 4096, False, type, &actualType, &format, &count,
                           &after, &data) != Success ||
        actualType != type || format != 32) {
      count = 0;
    }
  }
  ~Property() {
    if (data) XFree(data);
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  // 32-bit items come back from Xlib as longs.
  unsigned long at(unsigned long i) const { return reinterpret_cast<unsigned long*>(data)[i]; }
};

// A window manager that follows the desktop conventions names its own check
// window on the root window and on that window itself (a stale name left by
// one that has quit does not count), and lists fullscreen among its states.
bool x11ManagerDoesFullscreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Property onRoot(display, root, check, XA_WINDOW);
  if (onRoot.count == 0) return false;
  const Window manager = Window(onRoot.at(0));
  const Property onManager(display, manager, check, XA_WINDOW);
  if (onManager.count == 0 || Window(onManager.at(0)) != manager) return false;
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const Property supported(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
  for (unsigned long i = 0; i < supported.count; ++i)
    if (Atom(supported.at(i)) == fullscreen) return true;
  return false;
}

// A check window that has gone away answers with an X error, which must not
// reach SDL's handler (it would end the game): errors are ignored meanwhile.
bool x11ManagerDoesFullscreenQuietly(Display* display) {
  XSync(display, False);
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool does = x11ManagerDoesFullscreen(display);
  XSync(display, False);
  XSetErrorHandler(previous);
  return does;
}

}  // namespace
#endif

bool windowManagerDoesFullscreen(SDL_Window* window) {
#ifdef ENGINE_SDL_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return x11ManagerDoesFullscreenQuietly(info.info.x11.display);
#else
  (void)window;
#endif
  return true;
}

}  // namespace engine_sdl
