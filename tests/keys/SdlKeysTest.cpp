// Which keyboard events are game keys.
#include "SdlKeys.h"

#include <gtest/gtest.h>

namespace {

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlKeys, NameTheGameKeysOnly) {
  const struct {
    SDL_Event event;
    const char* name;
  } cases[] = {
      {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "escape"},
      {keyEvent(SDL_KEYDOWN, SDLK_r), "r"},
      {keyEvent(SDL_KEYDOWN, SDLK_m), "m"},
      {keyEvent(SDL_KEYDOWN, SDLK_p), "p"},
      {keyEvent(SDL_KEYDOWN, SDLK_SPACE), "space"},
      {keyEvent(SDL_KEYDOWN, SDLK_r, KMOD_LSHIFT), "r"},  // caps still mean R
      {keyEvent(SDL_KEYDOWN, SDLK_m, KMOD_NUM), "m"},     // so does Num Lock
      // Held keys repeat; a pause that flickers on and off is no pause.
      {keyEvent(SDL_KEYDOWN, SDLK_p, 0, 1), ""},
      {keyEvent(SDL_KEYUP, SDLK_p), ""},
      // Desktop shortcuts are the desktop's.
      {keyEvent(SDL_KEYDOWN, SDLK_r, KMOD_LCTRL), ""},
      {keyEvent(SDL_KEYDOWN, SDLK_m, KMOD_RALT), ""},
      {keyEvent(SDL_KEYDOWN, SDLK_SPACE, KMOD_LGUI), ""},
      // Fullscreen comes through the input translator.
      {keyEvent(SDL_KEYDOWN, SDLK_F11), ""},
      {keyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), ""},
      {keyEvent(SDL_KEYDOWN, SDLK_q), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::gameKeyName(c.event), c.name)
        << "key " << c.event.key.keysym.sym << " mod " << c.event.key.keysym.mod;
}

TEST(SdlKeys, IgnoreWhatIsNoKey) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_EQ(shell::gameKeyName(e), "");
}

}  // namespace
