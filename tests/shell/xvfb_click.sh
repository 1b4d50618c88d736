#!/bin/bash
# End to end: a real mouse click on the game window, at the pixel where the
# intro's continue button (design point 476.5, 252.5) is shown, must reach that
# button (the level select opens) and be recorded at that design point. Run
# for a frame that matches the design area and for one with show-all borders.
#   xvfb_click.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1
work=$2

# shellcheck source=../xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
rw_under_xvfb 2048x1200 "$work" "$0" "$@"

fail() {
  echo "FAIL: $*"
  echo "--- events:"
  head -c 2000 "$run/out.txt"
  echo "--- recording:"
  head -c 2000 "$run/rec.txt"
  echo "--- stderr:"
  head -c 2000 "$run/err.txt"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# await (tests/xvfb.sh) polls for at most ~30 s here.
AWAIT_TRIES=300

screens() { grep -c ' screen 0$' "$run/out.txt"; }
started() { [ "$(screens)" -ge 1 ]; }
left_intro() { [ "$(screens)" -ge 2 ]; }

for frame in 960x640 1920x1080; do
  run="$work/$frame"
  mkdir -p "$run"
  w=${frame%x*}
  h=${frame#*x}
  "$exe" --settings "$run/settings.ini" --mute --frame "$frame" --log-events \
    --record "$run/rec.txt" >"$run/out.txt" 2>"$run/err.txt" &
  pid=$!
  await started || fail "$frame: the game did not start"
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^rookwarden$' | head -n 1)
  [ -n "$wid" ] || fail "$frame: no window"

  # Where the design point is in the frame, and where that pixel maps back to.
  read -r px py dx dy < <(awk -v w="$w" -v h="$h" 'BEGIN {
    s = w / 960; if (h / 640 < s) s = h / 640
    ox = (w - 960 * s) / 2; oy = (h - 640 * s) / 2
    px = int(476.5 * s + ox + 0.5); py = int((640 - 252.5) * s + oy + 0.5)
    printf "%d %d %.4f %.4f\n", px, py, (px - ox) / s, 640 - (py - oy) / s }')

  # The first click can arrive before the window takes input; try a few times.
  clicked=no
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$wid" "$px" "$py" click 1
    if TRIES=50 await left_intro; then
      clicked=yes
      break
    fi
  done
  [ "$clicked" = yes ] || fail "$frame: the click at pixel $px,$py did not reach the button"

  await grep -q '^up ' "$run/rec.txt" || fail "$frame: the click was not recorded"
  read -r _ rx ry < <(grep -m1 '^down ' "$run/rec.txt")
  awk -v a="$rx" -v b="$dx" -v c="$ry" -v d="$dy" 'BEGIN {
    exit !((a - b) ^ 2 < 0.0001 && (c - d) ^ 2 < 0.0001) }' ||
    fail "$frame: pixel $px,$py recorded as design $rx,$ry, expected $dx,$dy"

  # Being told to stop ends the game cleanly, with the status a shell
  # expects of a run ended by SIGTERM.
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 143 ] || fail "$frame: exit status $status after SIGTERM, expected 143"
  tail -n 1 "$run/rec.txt" | grep -q '^frames [0-9]*$' || fail "$frame: recording not finished"
  echo "ok $frame: pixel $px,$py -> design $rx,$ry"
done
