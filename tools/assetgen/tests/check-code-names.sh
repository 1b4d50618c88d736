#!/bin/bash
# Every asset the game's code names must be in the manifest: each quoted
# "*.png" or "*.mp3" literal, and each animation directory passed to
# runAnimation or animateInPlace, or given in a table as a FrameRun, with its
# frame range.
#   check-code-names.sh SOURCE_ROOT MANIFEST
set -u
root=$1 manifest=$2
known=$(mktemp)
trap 'rm -f "$known"' EXIT
awk '$1 == "image" || $1 == "effect" || $1 == "music" { print $2 }
     $1 == "frames" { for (n = $3; n <= $4; ++n) print $2 "/" n ".png" }' "$manifest" | sort -u >"$known"
sources=$(ls "$root"/app/*.cpp "$root"/scene/*.cpp "$root"/levels/*.cpp "$root"/controls/*.cpp)
missing=0
# Plain file names.
for name in $(grep -ohE '"[A-Za-z0-9_./-]+\.(png|mp3)"' $sources | tr -d '"' | sort -u); do
  if ! grep -qxF "$name" "$known"; then
    echo "not in the manifest: $name"
    missing=1
  fi
done
# Animations: runAnimation(position, "dir", w, h, first, last, ...),
# animateInPlace(sprite, "dir", size, last, ...) and FrameRun{"dir", last}
# (both frames 1 to last), on one or more lines; sizes may be numbers, named
# constants or Vec2(...) / {...}.
code=$(cat $sources | tr '\n' ' ')
size='([A-Za-z0-9_.:]+f?|Vec2\([^)]*\)|\{[^}]*\})'
animations() {
  grep -oE 'runAnimation\([^;]*"[A-Za-z0-9_/]+", *[A-Za-z0-9_.]+f?, *[A-Za-z0-9_.]+f?, *[0-9]+, *[0-9]+' <<<"$code" |
    sed -E 's/.*"([A-Za-z0-9_/]+)", *[A-Za-z0-9_.]+f?, *[A-Za-z0-9_.]+f?, *([0-9]+), *([0-9]+)$/\1 \2 \3/'
  grep -oE "animateInPlace\\([^;,]*, *\"[A-Za-z0-9_/]+\", *$size, *[0-9]+" <<<"$code" |
    sed -E 's/.*"([A-Za-z0-9_/]+)", *.*, *([0-9]+)$/\1 1 \2/'
  grep -oE 'FrameRun\{ *"[A-Za-z0-9_/]+", *[0-9]+ *\}' <<<"$code" |
    sed -E 's/FrameRun\{ *"([A-Za-z0-9_/]+)", *([0-9]+) *\}/\1 1 \2/'
}
found=0
while read -r dir first last; do
  found=$((found + 1))
  for ((n = first; n <= last; ++n)); do
    if ! grep -qxF "$dir/$n.png" "$known"; then
      echo "not in the manifest: $dir/$n.png (animation $dir $first-$last)"
      missing=1
    fi
  done
done < <(animations)
# A pattern that stopped matching would make this check pass on nothing.
if [ "$found" -eq 0 ]; then
  echo "no animation calls found in the game's code"
  missing=1
fi
exit $missing
