#include "GameLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

namespace shell {

bool GameLibrary::open(const std::vector<std::string>& candidates, std::string& why) {
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) {
      why += "\n  " + path + ": not found";
      continue;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      why += "\n  " + path + ": " + dlerror();
      continue;
    }
    auto entry = reinterpret_cast<EntryFn>(dlsym(handle, "rookwarden_entry"));
    if (!entry) {
      why += "\n  " + path + ": no rookwarden_entry";
      dlclose(handle);
      continue;
    }
    m_handle = handle;
    m_path = path;
    m_entry = entry;
    m_goto = reinterpret_cast<GotoFn>(dlsym(handle, "rookwarden_goto_screen"));
    m_exit = reinterpret_cast<ExitFn>(dlsym(handle, "rookwarden_exit"));
    m_key = reinterpret_cast<KeyFn>(dlsym(handle, "rookwarden_key"));
    why.clear();
    return true;
  }
  return false;
}

void* GameLibrary::symbol(const char* name) const {
  return m_handle ? dlsym(m_handle, name) : nullptr;
}

}  // namespace shell
