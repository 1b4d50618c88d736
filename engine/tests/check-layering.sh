#!/bin/bash
# The engine core knows nothing of the game and nothing of SDL: no source in
# engine/include or engine/src may include a game folder or an SDL header.
set -u
root=$1
bad=$(grep -rnE '#include *[<"](app|scene|levels|controls|shell)/|#include *[<"]SDL' \
  "$root/engine/include" "$root/engine/src")
if [ -n "$bad" ]; then
  echo "the engine core reaches above itself:"
  echo "$bad"
  exit 1
fi
# The SDL backend may use the core, never the game.
bad=$(grep -rnE '#include *[<"](app|scene|levels|controls)/' "$root/engine/sdl")
if [ -n "$bad" ]; then
  echo "the SDL backend reaches into the game:"
  echo "$bad"
  exit 1
fi
exit 0
