#pragma once

// "Show me" plays a level's winning script in place. Scripts belong to the
// platform (the desktop shell reads them from its solutions folder; another
// platform may have none), so the game only asks for one to be played and
// told to stop; the platform registers how.
namespace demo {

struct Player {
  // Starts playing level n's winning script from its first line; false when
  // there is none to play.
  bool (*play)(int level) = nullptr;
  // Stops it at once (nothing happens when none is playing).
  void (*stop)() = nullptr;
};

void setPlayer(Player player);
// True when a platform has registered a player.
bool available();
bool play(int level);
void stop();

}  // namespace demo
