#!/bin/bash
# Runs the real executable on the stand-in game library (FakeGame.cpp) under
# the random player and checks how a failed check ends the run.
#   fake-game-monkey.sh ROOKWARDEN FAKE_LIBRARY WORK DAMAGE STATUS [STDERR_REGEX]
set -u
exe=$1 fake=$2 work=$3 damage=$4 status=$5 err_re=${6:-}
rm -rf "$work"
mkdir -p "$work"
# The executable loads the game library beside itself, and the engine from
# there too.
cp "$exe" "$work/rookwarden"
for lib in "$(dirname "$exe")"/librwengine*.so; do ln -s "$lib" "$work/"; done
ln -s "$fake" "$work/librookwarden.so"
ROOKWARDEN_FAKE_DAMAGE=$damage "$work/rookwarden" --no-render --monkey 5 --seed 3 \
  --settings "$work/settings.ini" >"$work/out.txt" 2>"$work/err.txt"
got=$?
matched=yes
if [ -n "$err_re" ] && ! grep -qE -- "$err_re" "$work/err.txt"; then matched=no; fi
if [ "$got" -ne "$status" ] || [ "$matched" = no ]; then
  echo "damage '$damage': exit status $got (expected $status), stderr:"
  head -c 3000 "$work/err.txt"
  echo "(expected to match '$err_re')"
  exit 1
fi
exit 0
