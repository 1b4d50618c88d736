// The game linked into the program (the browser build cannot load libraries
// at run time): the same hooks as the loaded library, bound at link time.
#include "GameLibrary.h"

#include <algorithm>
#include <cstring>

namespace shell {

bool GameLibrary::open(const std::vector<std::string>&, std::string& why) {
  m_handle = nullptr;  // nothing to keep open
  m_path = "(linked in)";
  m_entry = &rookwarden_entry;
  m_goto = &rookwarden_goto_screen;
  m_exit = &rookwarden_exit;
  m_key = &rookwarden_key;
  m_screenCount = std::max(1, rookwarden_screen_count());
  why.clear();
  return true;
}

void* GameLibrary::symbol(const char* name) const {
  if (std::strcmp(name, ROOKWARDEN_CHECK_SCREEN_SYMBOL) == 0)
    return reinterpret_cast<void*>(&rookwarden_check_screen);
  if (std::strcmp(name, ROOKWARDEN_SCREEN_COUNTS_SYMBOL) == 0)
    return reinterpret_cast<void*>(&rookwarden_screen_counts);
  return nullptr;
}

}  // namespace shell
