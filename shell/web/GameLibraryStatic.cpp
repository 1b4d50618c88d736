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
  // Every export the shell looks up by name.
  struct Export {
    const char* name;
    void* address;
  };
  static const Export kExports[] = {
      {ROOKWARDEN_SET_CLASSIC_SYMBOL, reinterpret_cast<void*>(&rookwarden_set_classic)},
      {ROOKWARDEN_HERO_POINT_SYMBOL, reinterpret_cast<void*>(&rookwarden_hero_point)},
      {ROOKWARDEN_EXPECT_SCREEN_SYMBOL, reinterpret_cast<void*>(&rookwarden_expect_screen)},
      {ROOKWARDEN_CHECK_SCREEN_SYMBOL, reinterpret_cast<void*>(&rookwarden_check_screen)},
      {ROOKWARDEN_SCREEN_COUNTS_SYMBOL, reinterpret_cast<void*>(&rookwarden_screen_counts)},
      {ROOKWARDEN_SET_DEMO_PLAYER_SYMBOL, reinterpret_cast<void*>(&rookwarden_set_demo_player)},
      {ROOKWARDEN_DEMO_INTERRUPT_SYMBOL, reinterpret_cast<void*>(&rookwarden_demo_interrupt)},
  };
  for (const Export& e : kExports)
    if (std::strcmp(name, e.name) == 0) return e.address;
  return nullptr;
}

}  // namespace shell
