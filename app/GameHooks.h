#pragma once

// What the game library exports to the shell that loads it.
extern "C" {
// Called once when the library is loaded: creates the application object.
void rookwarden_entry(void* nativeEnvironment);
// Goes to screen n (0 level select, 1-20 a level, 21 the ending) the way the
// level-select screen starts a level, without checking the lock; the intro
// counts as seen. Used by scripts and tools.
void rookwarden_goto_screen(int n);
}

extern "C" {
// Called by the shell before it unloads the library: deletes the application
// object while the engine is still alive.
void rookwarden_exit();
}

extern "C" {
// A key the desktop shell passes on by name: "escape" (the current screen's
// back button), "r" (play the current level again), "m" (mute or unmute).
// Returns 1 if the game acted on it, 0 if not (an unknown name, a screen the
// key means nothing on, or a screen change still sliding in).
int rookwarden_key(const char* name);
}
