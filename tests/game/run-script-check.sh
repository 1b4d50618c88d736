#!/usr/bin/env bash
# Replays a script headless and checks the event log.
# Usage: run-script-check.sh ROOKWARDEN SCRIPT [--GAME-FLAG...] EXPECTED_EVENT...
# Passes when the run exits 0, every expected event appears, and nothing
# reports a missing asset. Arguments starting with -- go to the game. An
# expected event that starts with a frame number must happen on that frame.
set -u
exe=$1 script=$2
shift 2
flags=()
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do flags+=("$1"); shift; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --no-render --log-events --settings "$work/settings.ini" "${flags[@]}" \
  --script "$script" >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 0 ]; then
  echo "exit status $status"; cat "$work/err"; tail -20 "$work/out"; exit 1
fi
for expected in "$@"; do
  pattern="^[0-9]+ ${expected}\$"
  case $expected in [0-9]*) pattern="^${expected}\$" ;; esac
  if ! grep -q -E "$pattern" "$work/out"; then
    echo "missing event: $expected"; grep -E '^[0-9]+ (outcome|store|screen)' "$work/out"; exit 1
  fi
done
if grep -i "missing" "$work/err"; then
  echo "a missing asset was reported"; exit 1
fi
exit 0
