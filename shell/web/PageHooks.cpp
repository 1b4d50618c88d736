// What the page's own script may ask the game directly.
#include <engine/Director.h>

#include <emscripten.h>

extern "C" {

// Seconds of game time so far: it stands still while the game is paused.
EMSCRIPTEN_KEEPALIVE double rookwarden_web_game_time() {
  return engine::Director::instance().gameTime();
}
}
