#!/bin/bash
# Runs played one after another by --batch in one process end exactly as the
# same runs each played by a process of its own: the same event logs, the
# same statuses and the same warnings, each run's warnings its own (a file
# missing or cut short is named again by every run that meets it).
#   batch_match.sh ROOKWARDEN RES WORK
set -euo pipefail
exe=$1
res=$2
work=$3
rm -rf "$work"
mkdir -p "$work/empty" "$work/cut"
# An asset folder with one picture cut short (level 1's background: its
# header reads, its pixels do not) and every other file as it is.
for entry in "$res"/*; do ln -s "$entry" "$work/cut/"; done
rm "$work/cut/background1.png"
head -c 60 "$res/background1.png" >"$work/cut/background1.png"
printf 'level 1\nframes 30\n' >"$work/look.txt"

runs=(
  "--no-render --log-events --solve 1"
  "--no-render --log-events --solve 7 --jitter 5"
  "--no-render --log-events --res $work/empty --solve 1"
  "--no-render --log-events --res $work/empty --solve 1"
  "--headless --draw-new-pictures --log-events --res $work/cut --script $work/look.txt"
  "--headless --draw-new-pictures --log-events --res $work/cut --script $work/look.txt"
  "--no-render --log-events --solve 2 --shift 1:-400"
)
: >"$work/batch.txt"
for i in "${!runs[@]}"; do
  echo "${runs[$i]} --settings $work/batch-$i.ini" >>"$work/batch.txt"
done
"$exe" --batch "$work/batch.txt" >"$work/together.out" 2>"$work/together.err"

status=0
for i in "${!runs[@]}"; do
  line=$((i + 1))
  # Each run's share of the batch's output: standard output up to its
  # status line, standard error after its marker.
  awk -v n="$line" '/^batch [0-9]+ -?[0-9]+$/ { if ($2 == n) exit; out = ""; next }
                    { out = out $0 "\n" } END { printf "%s", out }' \
    "$work/together.out" >"$work/together-$i.out"
  together_status=$(awk -v n="$line" '$1 == "batch" && $2 == n { print $3 }' "$work/together.out")
  awk -v n="$line" '/^rookwarden: batch line / { on = ($4 == n); next } on' \
    "$work/together.err" >"$work/together-$i.err"
  # shellcheck disable=SC2086 # each run's options are words
  set +e
  "$exe" ${runs[$i]} --settings "$work/apart-$i.ini" >"$work/apart-$i.out" 2>"$work/apart-$i.err"
  apart_status=$?
  set -e
  if [ "$together_status" != "$apart_status" ]; then
    echo "run $line (${runs[$i]}): status $together_status in the batch, $apart_status alone"
    status=1
  fi
  for stream in out err; do
    if ! diff -u "$work/apart-$i.$stream" "$work/together-$i.$stream"; then
      echo "run $line (${runs[$i]}): its standard $stream differs in the batch"
      status=1
    fi
  done
done
# The runs that meet a broken file say so each time.
grep -q "missing asset: background1.png" "$work/together-3.err" || { echo "no warning"; status=1; }
grep -q "cannot decode image .*background1.png" "$work/together-5.err" ||
  { echo "the cut picture is not named by the second run"; status=1; }
# A batch that cannot be played stops with status 2 before anything plays:
# a line for a window, a missing file, other options beside --batch.
printf -- '--no-render --solve 1\n--solve 1\n' >"$work/bad.txt"
refused() {
  local expected=$1
  shift
  set +e
  "$exe" "$@" >"$work/bad.out" 2>"$work/bad.err"
  local got=$?
  set -e
  if [ "$got" -ne 2 ] || [ -s "$work/bad.out" ] || ! grep -q -e "$expected" "$work/bad.err"; then
    echo "$*: status $got"; cat "$work/bad.out" "$work/bad.err"
    status=1
  fi
}
refused "bad.txt:2: a batch plays headless" --batch "$work/bad.txt"
refused "--batch: cannot read .*no-such-batch.txt" --batch "$work/no-such-batch.txt"
refused "--batch takes every run's options from its file" --batch "$work/bad.txt" --no-render
[ "$status" -ne 0 ] || echo "ok: ${#runs[@]} runs alike"
exit "$status"
