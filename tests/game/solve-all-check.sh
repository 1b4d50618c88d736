#!/usr/bin/env bash
# Plays every stored solution in one run and checks that each level is won.
# Usage: solve-all-check.sh ROOKWARDEN [GAME-FLAG...]
set -u
exe=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --no-render --log-events --settings "$work/settings.ini" "$@" --solve all \
  >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 0 ]; then
  echo "exit status $status"; cat "$work/err"; grep -E '^[0-9]+ outcome' "$work/out"; exit 1
fi
levels=$("$exe" --level-count) || { echo "--level-count failed"; exit 1; }
for level in $(seq 1 "$levels"); do
  if ! grep -q -E "^[0-9]+ outcome win ${level}\$" "$work/out"; then
    echo "level $level was not won"; grep -E '^[0-9]+ outcome' "$work/out"; exit 1
  fi
done
exit 0
