/*
 * Loads the first candidate that exists, links and exports the entry symbol, then looks up the
 * optional hooks, which stay null when absent. Failures gather in `why` as the search goes on.
 */
#include "GameLibrary.h"

#include "Box2DProfileClock.h"

#include <algorithm>

#include <dlfcn.h>
#include <unistd.h>

namespace shell {

bool GameLibrary::open(const std::vector<std::string>& candidates, std::string& why) {
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) {
      why += "\n  " + path + ": not found";
      continue;
    }
    // RTLD_NOW makes an unresolved function fail here, with a reason to report, and not at its
    // first call in mid-game.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      why += "\n  " + path + ": " + dlerror();
      continue;
    }
    auto entry = reinterpret_cast<EntryFn>(dlsym(handle, ROOKWARDEN_ENTRY_SYMBOL));
    if (!entry) {
      why += "\n  " + path + ": no " ROOKWARDEN_ENTRY_SYMBOL;
      dlclose(handle);
      continue;
    }
    // Members are set only past the last check, so a rejected candidate leaves no trace in them.
    m_handle = handle;
    m_path = path;
    m_entry = entry;
    m_goto = reinterpret_cast<GotoFn>(dlsym(handle, ROOKWARDEN_GOTO_SCREEN_SYMBOL));
    m_exit = reinterpret_cast<ExitFn>(dlsym(handle, ROOKWARDEN_EXIT_SYMBOL));
    m_key = reinterpret_cast<KeyFn>(dlsym(handle, ROOKWARDEN_KEY_SYMBOL));
    if (auto count = reinterpret_cast<rookwarden_screen_count_fn>(
            dlsym(handle, ROOKWARDEN_SCREEN_COUNT_SYMBOL)))
      m_screenCount = std::max(1, count());
    // Box2D came with the game.
    answerBox2DProfileFromCoarseClock();
    // Drops the reasons left by candidates that failed before this one.
    why.clear();
    return true;
  }
  return false;
}

void* GameLibrary::symbol(const char* name) const {
  return m_handle ? dlsym(m_handle, name) : nullptr;
}

}  // namespace shell
