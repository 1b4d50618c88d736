#!/bin/bash
# The restart button and "show me" played by the whole game, by script and by
# a real mouse on a real window (Xvfb + xdotool): restart starts the level
# again; two losses in a row offer "show me"; it plays the level's winning
# script in place under the demo banner, storing nothing; a touch ends it and
# gives the level back. played-out lets the demo win before the touch.
#   show_me.sh ROOKWARDEN_EXE SOURCE_DIR WORK_DIR script|played-out|window
set -u
exe=$1 src=$2 work=$3 how=$4

if [ "$how" = window ] && [ -z "${RW_INSIDE_XVFB:-}" ]; then
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed: skipped"
      exit 77
    fi
  done
  rm -rf "$work"
  mkdir -p "$work"
  RW_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
rm -rf "$work"
mkdir -p "$work"
out="$work/out.txt"

fail() {
  echo "FAIL: $*"
  grep -E ' (screen|outcome|store|key)' "$out" | tail -30
  tail -20 "$work/err.txt"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
count() { grep -c -E "^[0-9]+ $1\$" "$out"; }
await() {
  for _ in $(seq "${TRIES:-300}"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
at_least() { [ "$(count "$1")" -ge "$2" ]; }

printf '# rookwarden settings\nROOKWARDEN_LEVEL=2\n' >"$work/settings.ini"
lose="$src/tests/game/lose/level02-shot.txt"

if [ "$how" != window ]; then
  demo_seconds=3
  [ "$how" = played-out ] && demo_seconds=30
  {
    echo "level 2"
    echo "wait 0.7"
    echo "tap 930 610"
    echo "wait 0.7"
    cat "$lose" "$lose"
    echo "wait 2.3"
    echo "tap 560 259"
    echo "wait $demo_seconds"
    echo "tap 480 320"
    echo "wait 1"
  } >"$work/play.txt"
  "$exe" --headless --no-render --log-events --settings "$work/settings.ini" \
    --script "$work/play.txt" >"$out" 2>"$work/err.txt" || fail "the script did not run"
else
  # The losses are scripted; the clicks are the mouse's, during the script's
  # long waits (a real window takes real input while a script plays).
  {
    echo "level 2"
    echo "wait 4"
    cat "$lose" "$lose"
    echo "wait 60"
  } >"$work/play.txt"
  "$exe" --mute --frame 960x640 --log-events --settings "$work/settings.ini" \
    --script "$work/play.txt" >"$out" 2>"$work/err.txt" &
  pid=$!
  await at_least "screen 2" 1 || fail "the level did not open"
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^rookwarden$' | head -n 1)
  [ -n "$wid" ] || fail "no window"
  click() {  # design point, origin bottom left
    xdotool mousemove --window "$wid" "$(awk -v x="$1" 'BEGIN { printf "%d", x + 0.5 }')" \
      "$(awk -v y="$2" 'BEGIN { printf "%d", 640 - y + 0.5 }')" click 1
  }
  sleep 1
  for _ in 1 2 3 4 5; do
    click 930 610
    TRIES=20 await at_least "screen 2" 2 && break
  done
  TRIES=400 await at_least "outcome lose 2" 2 || fail "the scripted losses did not happen"
  sleep 2.5
  click 560 259
  TRIES=50 await at_least "screen 2" 5 || fail "show me did not start the demo"
  # The demo has slid in and plays on when the click comes.
  sleep 1.5
  click 480 320
  TRIES=50 await at_least "screen 2" 6 || fail "a click did not end the demo"
  sleep 0.5
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
fi

# Level 2 is built six times: opened, restarted, once by each losing run,
# once by the demo's own first line, and once more when the touch ends it.
[ "$(count "outcome lose 2")" -eq 2 ] || fail "two losses expected"
[ "$(count 'screen 2')" -eq 6 ] || fail "restart, show me or its end did not change screens"
grep -q -E '^[0-9]+ store ' "$out" && fail "the demo stored progress"
wins=0
[ "$how" = played-out ] && wins=1
[ "$(count "outcome win 2")" -eq "$wins" ] || fail "$wins win of the demo expected"
echo "ok"
exit 0
