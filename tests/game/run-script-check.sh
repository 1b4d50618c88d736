#!/usr/bin/env bash
# Replays a script headless and checks the event log.
# Usage: run-script-check.sh ROOKWARDEN SCRIPT EXPECTED_EVENT...
# Passes when the run exits 0, every expected event appears, and nothing
# reports a missing asset.
set -u
exe=$1 script=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --headless --no-render --log-events --settings "$work/settings.ini" --script "$script" \
  >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 0 ]; then
  echo "exit status $status"; cat "$work/err"; tail -20 "$work/out"; exit 1
fi
for expected in "$@"; do
  if ! grep -q -E "^[0-9]+ ${expected}\$" "$work/out"; then
    echo "missing event: $expected"; grep -E '^[0-9]+ (outcome|store|screen)' "$work/out"; exit 1
  fi
done
if grep -i "missing" "$work/err"; then
  echo "a missing asset was reported"; exit 1
fi
exit 0
