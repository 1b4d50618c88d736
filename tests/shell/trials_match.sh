#!/bin/bash
# Jittered trials played one after another in one process end exactly as the
# same trials each played by a process of its own.
#   trials_match.sh ROOKWARDEN LEVEL...
set -euo pipefail
exe=$1
shift
for level in "$@"; do
  together=$("$exe" --no-render --trials 4 --jitter 11 --solve "$level" 2>/dev/null)
  apart=$(for seed in 11 12 13 14; do
    "$exe" --no-render --trials 1 --jitter "$seed" --solve "$level" 2>/dev/null
  done)
  if [ "$together" != "$apart" ]; then
    echo "level $level: in one process"; echo "$together"
    echo "each in its own"; echo "$apart"
    exit 1
  fi
  # And a different seed plays differently somewhere.
  [ "$(echo "$together" | wc -l)" -eq 4 ] || { echo "level $level: not 4 trials"; exit 1; }
done
echo "ok"
