#pragma once

#include <rookwarden/GameInterface.h>

#include <string>
#include <vector>

namespace shell {

// The game, loaded with dlopen: its entry hook and its screen jump.
class GameLibrary {
 public:
  using EntryFn = rookwarden_entry_fn;
  using GotoFn = rookwarden_goto_screen_fn;
  using ExitFn = rookwarden_exit_fn;
  using KeyFn = rookwarden_key_fn;

  // Tries each candidate path in turn; false with every reason in `why`.
  bool open(const std::vector<std::string>& candidates, std::string& why);
  const std::string& path() const { return m_path; }
  EntryFn entry() const { return m_entry; }
  GotoFn gotoScreen() const { return m_goto; }  // may be null
  // How many screens the game says it has (level select, the levels, the
  // ending); 1 when it does not say: then only level select is known.
  int screenCount() const { return m_screenCount; }
  // Deletes the application the library owns; may be null, in which case the
  // shell deletes the application itself.
  ExitFn exitHook() const { return m_exit; }
  // The game's own keys (back, restart, mute); may be null.
  KeyFn keyHook() const { return m_key; }
  // Any other export of the library by name (null if it has none).
  void* symbol(const char* name) const;

 private:
  // The handle stays open for the whole process: the game's code and statics
  // must outlive every object it made.
  void* m_handle = nullptr;
  std::string m_path;
  EntryFn m_entry = nullptr;
  GotoFn m_goto = nullptr;
  ExitFn m_exit = nullptr;
  KeyFn m_key = nullptr;
  int m_screenCount = 1;
};

}  // namespace shell
