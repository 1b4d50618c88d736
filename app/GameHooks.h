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

extern "C" {
// Looks the live screen over for broken state: a member or a body's sprite
// that is no longer in the screen's tree, a body pointer that is no longer in
// the world, a body whose position, angle or velocity is not finite. Returns
// 0 when all is well, else 1 with the first failed check written into `why`
// (NUL-terminated, at most `size` bytes). The shell's random-input driver
// calls it after every frame.
int rookwarden_check_screen(char* why, int size);
// The live screen's own bookkeeping, for memory soaks: writes up to n counts
// (bodies in the world, pending sound cues, hint sprites, tappable blocks)
// and returns how many it wrote.
int rookwarden_screen_counts(long* counts, int n);
}
