#!/bin/bash
# The layers may only include what lies below them:
#   engine core (engine/include, engine/src): no game folder, no SDL;
#   SDL backend (engine/sdl): the core, never the game;
#   the game's controls (controls/): the engine and their own seam
#   (controls/ControlHost.h), never the layer class in scene/HelloWorld.h;
#   nothing outside tests/ includes a file from tests/.
#   check-layering.sh SOURCE_ROOT
set -u
root=$1
status=0

# Fails the check when `bad` (grep -rn output) is not empty.
report() {
  local what=$1 bad=$2
  if [ -n "$bad" ]; then
    echo "$what:"
    echo "$bad"
    status=1
  fi
}

report "the engine core reaches above itself" \
  "$(grep -rnE '#include *[<"](app|scene|levels|controls|shell|rookwarden)/|#include *[<"]SDL' \
    "$root/engine/include" "$root/engine/src")"
report "the SDL backend reaches into the game" \
  "$(grep -rnE '#include *[<"](app|scene|levels|controls)/' "$root/engine/sdl")"
report "a control reaches into the layer class (use controls/ControlHost.h)" \
  "$(grep -rnE '#include *[<"](scene|levels|app)/' "$root/controls")"
report "the test suite's own files are included from outside tests/" \
  "$(grep -rnE '#include *[<"]tests/' --include='*.cpp' --include='*.h' --include='*.inc' \
    "$root/app" "$root/scene" "$root/levels" "$root/controls" "$root/shell" "$root/engine/include" \
    "$root/engine/src" "$root/engine/sdl" "$root/bench" "$root/tools" "$root/fuzz" 2>/dev/null)"
exit $status
