#!/bin/bash
# SIGINT and SIGTERM end a run cleanly: status 130 and 143 as a shell
# expects, the settings file whole, and the --record file complete, so that
# replaying it plays exactly what was played up to the signal.
#   stop-signals.sh EXE WORK
set -u
exe=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
for sig in INT TERM; do
  want=130
  [ "$sig" = TERM ] && want=143
  run="$work/$sig"
  mkdir -p "$run"
  # A day of random play: far longer than the second it is given.
  "$exe" --no-render --log-events --monkey 86400 --seed 11 --settings "$run/s.ini" \
    --record "$run/rec.txt" >"$run/events.txt" 2>"$run/err.txt" &
  pid=$!
  # Stopped once it has played a while (a loaded or sanitized build starts
  # slowly), and at most a minute in.
  for _ in $(seq 600); do
    [ "$(wc -l <"$run/events.txt")" -gt 200 ] && break
    sleep 0.1
  done
  kill -"$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq "$want" ] || fail "$sig: exit status $status, expected $want: $(head -c 500 "$run/err.txt")"
  tail -n 1 "$run/rec.txt" | grep -qE '^(frames [0-9]+|[a-z].*)$' || fail "$sig: recording cut short"
  [ ! -e "$run/s.ini" ] || grep -q '^# rookwarden settings$' "$run/s.ini" ||
    fail "$sig: settings file damaged"
  "$exe" --no-render --log-events --settings "$run/replay.ini" --script "$run/rec.txt" \
    >"$run/replay.txt" 2>"$run/replay-err.txt" ||
    fail "$sig: the recording does not replay: $(head -c 500 "$run/replay-err.txt")"
  cmp -s "$run/events.txt" "$run/replay.txt" ||
    fail "$sig: the replay differs from the run: $(diff "$run/events.txt" "$run/replay.txt" | head -n 5)"
  [ "$(wc -l <"$run/events.txt")" -gt 100 ] || fail "$sig: the run played next to nothing"
done
[ "$failures" -eq 0 ] && echo "ok: SIGINT and SIGTERM stop cleanly and the recording replays"
[ "$failures" -eq 0 ]
