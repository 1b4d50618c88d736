#!/bin/bash
# Runs the screen tour in a real window on a virtual X server and checks that
# every screen came up, in order, with a picture of each.
#   run-tour.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1 work=$2
# shellcheck source=../xvfb.sh
. "$(dirname "$0")/../xvfb.sh"
rw_need_tools xvfb-run
rm -rf "$work" && mkdir -p "$work"
# The ending is the screen after the last level.
levels=$("$exe" --level-count) || { echo "--level-count failed"; exit 1; }
ending=$((levels + 1))
sed -e "s|@WORK@|$work|g" -e "s|@ENDING@|$ending|g" "$(dirname "$0")/screen-tour.txt" \
  >"$work/tour.txt"
# Fast-forwarded: the same play as at real speed (shell.exe.fast_forward_window),
# without waiting out the intro's 13 s; the window tests that take real
# input keep real time.
xvfb-run -a -s "-screen 0 1280x800x24" "$exe" --mute --log-events --fast-forward \
  --settings "$work/settings.ini" --script "$work/tour.txt" >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ $status -ne 0 ]; then echo "exit status $status"; cat "$work/err.txt"; exit 1; fi
screens=$(grep -E '^[0-9]+ screen ' "$work/out.txt" | awk '{print $3}' | tr '\n' ' ')
if [ "$screens" != "0 0 1 0 $ending 0 " ]; then
  echo "screens in order: $screens"; exit 1
fi
for shot in intro level-select level1; do
  [ -s "$work/$shot.png" ] || { echo "no picture of $shot"; exit 1; }
done
exit 0
