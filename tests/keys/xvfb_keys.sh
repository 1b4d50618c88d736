#!/bin/bash
# End to end on a real window: real key presses and a real click, sent by
# xdotool to the game under a virtual X server, do what the keys promise, and
# a recording of the session replays to the same events headless.
#   xvfb_keys.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$(realpath "$1")
work=$2

# shellcheck source=../xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
rw_under_xvfb 1280x800 "$work" "$0" "$@"

out=$work/out.txt
fail() {
  echo "FAIL: $*"
  echo "--- events:"
  head -c 3000 "$out"
  echo "--- recording:"
  grep -v '^frames' "$work/rec.txt" | head -c 1000
  echo "--- stderr:"
  head -c 2000 "$work/err.txt"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# await (tests/xvfb.sh) polls for at most ~20 s, or TRIES tenths of a second.
count() { grep -cE "^[0-9]+ $1\$" "$out"; }
at_least() { [ "$(count "$1")" -ge "$2" ]; }

# Sends a key until its effect shows: the first may arrive before the window
# takes input. Keys that act are never resent, so each acts once.
press() {
  local key=$1 event=$2 times=$3
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key "$key"
    if TRIES=30 await at_least "$event" "$times"; then return 0; fi
  done
  fail "$key did not lead to '$event' (x$times)"
}

# A screen change slides in for half a second; keys wait for it to land.
settle() { sleep 0.8; }

# Mean grey level of the window now.
shot_mean() {
  import -window "$wid" "$work/$1.png" 2>/dev/null &&
    convert "$work/$1.png" -colorspace Gray -format '%[fx:mean]' info:
}

SDL_AUDIODRIVER=dummy "$exe" --settings "$work/settings.ini" --frame 960x640 --log-events \
  --record "$work/rec.txt" >"$out" 2>"$work/err.txt" &
pid=$!
await at_least "screen 0" 1 || fail "the game did not start"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^rookwarden$' | head -n 1)
[ -n "$wid" ] || fail "no window"
settle

# Esc on the intro presses its continue button: level select opens.
press Escape "screen 0" 2
settle

# A real click on level 1's button (design 213.5, 439.5; the frame is the
# design size, so the pixel is the design point with y turned over).
clicked=no
for _ in 1 2 3 4 5; do
  xdotool mousemove --window "$wid" 214 201 click 1
  if TRIES=30 await at_least "screen 1" 1; then
    clicked=yes
    break
  fi
done
[ "$clicked" = yes ] || fail "the click did not start level 1"
settle

press r "screen 1" 2
settle
press m "store ROOKWARDEN_MUTE 1" 1
grep -q '^ROOKWARDEN_MUTE=1$' "$work/settings.ini" || fail "M was not stored"

if command -v import >/dev/null && command -v convert >/dev/null; then
  before=$(shot_mean running)
fi
press p "background" 1
sleep 0.5
if [ -n "${before:-}" ]; then
  during=$(shot_mean paused)
  awk -v a="$during" -v b="$before" 'BEGIN { exit !(a < 0.8 * b) }' ||
    fail "the paused window (mean $during) is not dimmed (running: $before)"
fi
press space "foreground" 1
settle
press Escape "screen 0" 3

# SIGTERM ends the game cleanly, with the status a shell expects of it.
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM, expected 143"

for key in escape r m p space; do
  grep -q "^key $key\$" "$work/rec.txt" || fail "the recording has no 'key $key'"
done
# The recording replays to the very same screens, stores and pauses.
"$exe" --headless --no-render --log-events --settings "$work/replay.ini" \
  --script "$work/rec.txt" >"$work/replay.txt" 2>"$work/replay-err.txt" ||
  fail "the recording does not replay: $(head -c 500 "$work/replay-err.txt")"
pick() { grep -E '^[0-9]+ (screen|store|background|foreground)' "$1"; }
diff <(pick "$out") <(pick "$work/replay.txt") >"$work/replay.diff" ||
  fail "the replay differs: $(cat "$work/replay.diff")"
echo "ok: Esc, a click, R, M, P and Space on the window; the replay matches"
