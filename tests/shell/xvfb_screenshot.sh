#!/bin/bash
# Opens the real game window on a virtual X server, takes a screenshot through
# a script and checks the picture: its size, black show-all borders, and
# something drawn in the design area.
#   xvfb_screenshot.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1
work=$2
# shellcheck source=../xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
rw_need_tools xvfb-run convert
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*"
  echo "--- stderr:"
  head -c 3000 "$work/err.txt"
  exit 1
}

brightest() {  # image crop -> the brightest channel value, 0..1
  convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:
}

# frame, left border crop, right border crop, design area crop
while read -r frame left right design; do
  shot="$work/window-$frame.png"
  printf 'wait 0.5\nscreenshot %s\n' "$shot" >"$work/shot.txt"
  xvfb-run -a -s "-screen 0 2048x1200x24" \
    "$exe" --settings "$work/settings.ini" --mute --frame "$frame" --script "$work/shot.txt" \
    >"$work/out.txt" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq 0 ] || fail "$frame: exit status $status"
  [ -f "$shot" ] || fail "$frame: no screenshot written"
  size=$(convert "$shot" -format '%wx%h' info:)
  [ "$size" = "$frame" ] || fail "$frame: screenshot is $size"
  if [ "$left" != - ]; then
    [ "$(brightest "$shot" "$left")" = 0 ] || fail "$frame: left border is not black"
    [ "$(brightest "$shot" "$right")" = 0 ] || fail "$frame: right border is not black"
  fi
  [ "$(brightest "$shot" "$design")" != 0 ] || fail "$frame: nothing drawn in the design area"
  echo "ok $frame"
done <<'FRAMES'
960x640 - - 960x640+0+0
1920x1080 150x1080+0+0 150x1080+1770+0 1620x1080+150+0
FRAMES
