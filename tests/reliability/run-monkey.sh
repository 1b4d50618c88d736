#!/bin/bash
# Runs the game's random player with a fresh settings file and reports what
# went wrong, with the command that replays it.
#   run-monkey.sh ROOKWARDEN WORK_DIR MONKEY_ARGUMENTS...
set -u
exe=$1 work=$2
shift 2
rm -rf "$work"
mkdir -p "$work"
"$exe" --settings "$work/settings.ini" --record "$work/session.txt" "$@" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status: $exe $*"
  echo "--- stderr:"
  head -c 6000 "$work/err.txt"
  echo "--- the session is in $work/session.txt; replay it with --script"
  exit 1
fi
exit 0
