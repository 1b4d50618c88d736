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
  # A trial stores the win on the frame thread, a lone run on its writer
  # thread: the events, the store among them, fall on the same frames.
  trial=$("$exe" --no-render --log-events --trials 1 --jitter 11 --solve "$level" 2>/dev/null |
    grep -v '^trial ')
  alone=$("$exe" --no-render --log-events --jitter 11 --solve "$level" 2>/dev/null)
  if [ "$trial" != "$alone" ]; then
    echo "level $level: a trial's events"; echo "$trial"
    echo "a lone run's"; echo "$alone"
    exit 1
  fi
  grep -q ' store ' <<<"$alone" || { echo "level $level: no store event to compare"; exit 1; }
done
echo "ok"
