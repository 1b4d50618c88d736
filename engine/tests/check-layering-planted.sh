#!/bin/bash
# The layering check must notice a forbidden include: each case plants one
# file in an otherwise empty tree and expects the check to fail naming it.
#   check-layering-planted.sh CHECK_SCRIPT
set -u
check=$1
status=0
while IFS='|' read -r file line; do
  tree=$(mktemp -d)
  mkdir -p "$tree/$(dirname "$file")"
  echo "$line" >"$tree/$file"
  if out=$("$check" "$tree" 2>/dev/null); then
    echo "not caught: $line in $file"
    status=1
  elif ! grep -q "$file" <<<"$out"; then
    echo "caught, but the report does not name $file: $out"
    status=1
  fi
  rm -rf "$tree"
done <<'CASES'
controls/Planted.cpp|#include "scene/HelloWorld.h"
controls/Planted.h|#include "levels/LevelList.h"
engine/src/Planted.cpp|#include "scene/HelloWorld.h"
engine/src/Planted.cpp|#include <SDL.h>
engine/sdl/Planted.cpp|#include "controls/PaintButton.h"
bench/Planted.cpp|#include "tests/game/GameHarness.h"
scene/Planted.cpp|#include "tests/game/LevelTestSupport.h"
CASES
exit $status
