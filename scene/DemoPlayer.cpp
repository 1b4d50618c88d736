/*
 * Holds the one registered player and forwards calls to it only when both its callbacks are set.
 */
#include "scene/DemoPlayer.h"

namespace demo {

namespace {
Player s_player;
}  // namespace

void setPlayer(Player player) { s_player = player; }

bool available() { return s_player.play && s_player.stop; }

bool play(int level) { return available() && s_player.play(level); }

void stop() {
  if (available()) s_player.stop();
}

}  // namespace demo
