/* What the game library (librookwarden) exports to the shell that loads it
 * with dlopen: the functions, their types and their symbol names, and the
 * settings key the two share. Both sides compile against this one header,
 * and the library checks its definitions against the types below, so a
 * changed signature fails to build instead of failing at run time.
 * Plain C: the shell looks the functions up by name. */
#ifndef ROOKWARDEN_GAME_INTERFACE_H
#define ROOKWARDEN_GAME_INTERFACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The settings key that holds the highest unlocked level; the shell's
 * --reset-progress removes it. */
#define ROOKWARDEN_PROGRESS_KEY "ROOKWARDEN_LEVEL"

/* Called once when the library is loaded: creates the application object. */
#define ROOKWARDEN_ENTRY_SYMBOL "rookwarden_entry"
typedef void (*rookwarden_entry_fn)(void* nativeEnvironment);
void rookwarden_entry(void* nativeEnvironment);

/* Chooses the rules for the whole run: nonzero plays the classic mode (the
 * original design's exact numbers), 0 the default mode. Called before
 * rookwarden_entry; a shell that never calls it gets the default mode. */
#define ROOKWARDEN_SET_CLASSIC_SYMBOL "rookwarden_set_classic"
typedef void (*rookwarden_set_classic_fn)(int classic);
void rookwarden_set_classic(int classic);

/* Where the hero's tap area is now, in design points, written to xy[0] and
 * xy[1]: returns 1, or 0 when the screen has no hero that can be tapped.
 * Scripts aim `tap @hero` with it. */
#define ROOKWARDEN_HERO_POINT_SYMBOL "rookwarden_hero_point"
typedef int (*rookwarden_hero_point_fn)(float* xy);
int rookwarden_hero_point(float* xy);

/* How many screens the game has: level select is screen 0, then the levels,
 * then the ending as the last one. */
#define ROOKWARDEN_SCREEN_COUNT_SYMBOL "rookwarden_screen_count"
typedef int (*rookwarden_screen_count_fn)(void);
int rookwarden_screen_count(void);

/* Goes to screen n (0 level select, then a level, the last one the ending)
 * the way the level-select screen starts a level, without checking the lock;
 * the intro counts as seen. Used by scripts and tools. */
#define ROOKWARDEN_GOTO_SCREEN_SYMBOL "rookwarden_goto_screen"
typedef void (*rookwarden_goto_screen_fn)(int n);
void rookwarden_goto_screen(int n);

/* Screen n (as for rookwarden_goto_screen) is the one a script goes to next,
 * after the screen it is on or the one it goes to now: the game makes its
 * pictures ready ahead, so that change does not wait for them. -1: none is
 * known. Changes nothing a player sees or hears. */
#define ROOKWARDEN_EXPECT_SCREEN_SYMBOL "rookwarden_expect_screen"
typedef void (*rookwarden_expect_screen_fn)(int n);
void rookwarden_expect_screen(int n);

/* Called by the shell before it unloads the library: deletes the application
 * object while the engine is still alive. */
#define ROOKWARDEN_EXIT_SYMBOL "rookwarden_exit"
typedef void (*rookwarden_exit_fn)(void);
void rookwarden_exit(void);

/* A key the desktop shell passes on by name: "escape" (the current screen's
 * back button), "r" (play the current level again), "m" (mute or unmute).
 * Returns 1 if the game acted on it, 0 if not (an unknown name, a screen the
 * key means nothing on, or a screen change still sliding in). */
#define ROOKWARDEN_KEY_SYMBOL "rookwarden_key"
typedef int (*rookwarden_key_fn)(const char* name);
int rookwarden_key(const char* name);

/* Looks the live screen over for broken state: a member or a body's sprite
 * that is no longer in the screen's tree, a body pointer that is no longer in
 * the world, a body whose position, angle or velocity is not finite. Returns
 * 0 when all is well, else 1 with the first failed check written into `why`
 * (NUL-terminated, at most `size` bytes). The shell's random-input driver
 * calls it after every frame. */
#define ROOKWARDEN_CHECK_SCREEN_SYMBOL "rookwarden_check_screen"
typedef int (*rookwarden_check_screen_fn)(char* why, int size);
int rookwarden_check_screen(char* why, int size);

/* The live screen's own bookkeeping, for memory soaks: writes up to n counts
 * (bodies in the world, pending sound cues, hint sprites, tappable blocks)
 * and returns how many it wrote. */
#define ROOKWARDEN_SCREEN_COUNTS_SYMBOL "rookwarden_screen_counts"
typedef int (*rookwarden_screen_counts_fn)(long* counts, int n);
int rookwarden_screen_counts(long* counts, int n);

/* How the platform plays "show me": play(n) starts level n's winning script
 * from its first line and returns 1 (0 when it has none); stop() ends it at
 * once. A platform that never registers a player gets no "show me" button. */
#define ROOKWARDEN_SET_DEMO_PLAYER_SYMBOL "rookwarden_set_demo_player"
typedef int (*rookwarden_demo_play_fn)(int level);
typedef void (*rookwarden_demo_stop_fn)(void);
typedef void (*rookwarden_set_demo_player_fn)(rookwarden_demo_play_fn play,
                                              rookwarden_demo_stop_fn stop);
void rookwarden_set_demo_player(rookwarden_demo_play_fn play, rookwarden_demo_stop_fn stop);

/* The player touched the screen while a demo plays: the demo stops and the
 * level starts again. Returns 1 if a demo was on (the touch is then used up),
 * 0 if not. */
#define ROOKWARDEN_DEMO_INTERRUPT_SYMBOL "rookwarden_demo_interrupt"
typedef int (*rookwarden_demo_interrupt_fn)(void);
int rookwarden_demo_interrupt(void);

#ifdef __cplusplus
}
#endif

#endif
