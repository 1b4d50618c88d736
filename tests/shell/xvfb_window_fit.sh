#!/bin/bash
# A window asked for larger than the screen opens shrunk to fit it, with the
# frame's shape kept: 1920x1080 on a 1280x800 screen is drawn at 1280x720.
#   xvfb_window_fit.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1
work=$2
# shellcheck source=../xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
rw_need_tools xvfb-run identify
rm -rf "$work"
mkdir -p "$work"
printf 'wait 0.2\nscreenshot %s\n' "$work/fit.png" >"$work/fit.txt"
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$exe" --settings "$work/settings.ini" --mute --frame 1920x1080 --script "$work/fit.txt" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: exit status $status"
  head -c 3000 "$work/err.txt"
  exit 1
fi
size=$(identify -format '%wx%h' "$work/fit.png")
if [ "$size" != "1280x720" ]; then
  echo "FAIL: the window drew $size on a 1280x800 screen, not 1280x720"
  exit 1
fi
echo "shrunk to $size"
