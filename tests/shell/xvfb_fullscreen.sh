#!/bin/bash
# Fullscreen on an X server with no window manager, where nobody carries out
# SDL's request: F11 must still give the game the whole 1280x800 screen (the
# window really covering it, the game drawing for that size, and what is on
# the screen being the game's picture), and F11 again the 960x640 window back.
# The same for a game started with --fullscreen.
#   xvfb_fullscreen.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1
work=$2
# shellcheck source=../xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
rw_need_tools import compare identify
rw_under_xvfb 1280x800 "$work" "$0" "$@"

fail() {
  echo "FAIL: $*"
  echo "--- stderr:"
  head -c 3000 "$run/err.txt"
  # A game held still (below) must go on to see the signal.
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null
  exit 1
}

# await (tests/xvfb.sh) polls for at most ~30 s here.
AWAIT_TRIES=300
# A PNG written to its end (the IEND chunk): the game may be held still only
# once its screenshot is whole.
written() { [ "$(tail -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 49454e44ae426082 ]; }

# The window's size and place on the screen as X has them: "WxH+X+Y".
window_place() {
  local wid
  wid=$(xdotool search --name '^rookwarden$' | head -n 1)
  [ -n "$wid" ] || return 1
  xdotool getwindowgeometry --shell "$wid" | awk -F= '
    { v[$1] = $2 } END { printf "%sx%s+%s+%s\n", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }'
}

# Level 1 stands still enough after a second for the screen and the game's
# own screenshot, a few frames apart, to match. Once a screenshot is written
# the game is held still (SIGSTOP) while the screen is looked at, and goes on
# (SIGCONT) after: the script's waits after a screenshot only need to outlast
# the moment it takes to notice the file, not the whole look.
#   check NAME "GAME ARGS" "SCRIPT LINES"
check() {
  local name=$1 args=$2 lines=$3
  run="$work/$name"
  mkdir -p "$run"
  printf '%b' "$lines" | sed "s|@|$run/|" >"$run/script.txt"
  # shellcheck disable=SC2086
  "$exe" --settings "$run/settings.ini" --mute $args --script "$run/script.txt" \
    >"$run/out.txt" 2>"$run/err.txt" &
  pid=$!

  await written "$run/full.png" || fail "$name: no fullscreen screenshot"
  kill -STOP "$pid"
  place=$(window_place) || fail "$name: no window"
  [ "$place" = "1280x800+0+0" ] || fail "$name: fullscreen window is $place, not 1280x800+0+0"
  import -window root "$run/screen.png" || fail "$name: could not read the screen"
  drawn=$(identify -format '%wx%h' "$run/full.png")
  [ "$drawn" = "1280x800" ] || fail "$name: fullscreen game drew $drawn, not 1280x800"
  # Pixels of the screen that differ from the game's picture (by more than a
  # tenth); the uncovered part of a window left at 960x640 is 40 % of them.
  differ=$(compare -metric AE -fuzz 10% "$run/screen.png" "$run/full.png" null: 2>&1)
  [ "${differ%%.*}" -lt 20000 ] 2>/dev/null ||
    fail "$name: $differ pixels on the screen are not the game's picture"
  kill -CONT "$pid"

  await written "$run/back.png" || fail "$name: no screenshot after leaving fullscreen"
  kill -STOP "$pid"
  place=$(window_place) || fail "$name: no window"
  [ "$place" = "960x640+160+80" ] || fail "$name: window back at $place, not 960x640+160+80"
  drawn=$(identify -format '%wx%h' "$run/back.png")
  [ "$drawn" = "960x640" ] || fail "$name: windowed game drew $drawn, not 960x640"
  kill -CONT "$pid"

  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  echo "ok $name"
}

# The waits after a screenshot leave the test time to notice it and hold the
# game still before it goes on.
check f11 "" \
  'level 1\nwait 1\nkey F11\nwait 1\nscreenshot @full.png\nwait 2\nkey F11\nwait 1\nscreenshot @back.png\nwait 2\n'
check started --fullscreen \
  'level 1\nwait 1.5\nscreenshot @full.png\nwait 2\nkey F11\nwait 1\nscreenshot @back.png\nwait 2\n'
