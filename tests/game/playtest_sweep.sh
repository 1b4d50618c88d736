#!/bin/bash
# A small sweep of level 1: a header, then one row a touch of its solution in
# script order, each with a window around 0 inside the range and its width.
#   playtest_sweep.sh PLAYTEST SOLUTION
set -euo pipefail
playtest=$1
solution=$2
range=4
table=$("$playtest" 1 --sweep --range "$range" --jobs 4)
echo "$table"
touches=$(sed 's/#.*//' "$solution" | grep -c -E '^[[:space:]]*(tap|down|move|up|drag)[[:space:]]')
echo "$table" | awk -v touches="$touches" -v range="$range" '
  NR == 1 {
    if ($0 !~ /^level +input +line +earliest +latest +width$/) { print "FAIL: header: " $0; bad = 1 }
    next }
  {
    rows++
    early = $(NF - 2); late = $(NF - 1); width = $NF
    if ($1 != 1 || $2 != rows) { print "FAIL: row " rows " is not level 1, touch " rows ": " $0; bad = 1 }
    if ($3 !~ /^[0-9]+:$/ || $4 !~ /^(tap|down|move|up|drag)$/) { print "FAIL: no script line: " $0; bad = 1 }
    if (early + 0 > 0 || early + 0 < -range || late + 0 < 0 || late + 0 > range ||
        width != late - early + 1) { print "FAIL: window: " $0; bad = 1 }
  }
  END {
    if (rows != touches) { print "FAIL: " rows " rows for " touches " touches"; bad = 1 }
    exit bad }'
echo "ok"
