#!/bin/bash
# Every asset the game's code names must be in the manifest: each quoted
# "*.png" or "*.mp3" literal, and each animation directory passed to
# runAnimation with its frame range.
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
# Animations: runAnimation(position, "dir", w, h, first, last, ...) on one or two lines.
while read -r dir first last; do
  for ((n = first; n <= last; ++n)); do
    if ! grep -qxF "$dir/$n.png" "$known"; then
      echo "not in the manifest: $dir/$n.png (animation $dir $first-$last)"
      missing=1
    fi
  done
done < <(cat $sources | tr '\n' ' ' |
  grep -oE 'runAnimation\([^;]*"[A-Za-z0-9_/]+", *[0-9.]+f?, *[0-9.]+f?, *[0-9]+, *[0-9]+' |
  sed -E 's/.*"([A-Za-z0-9_/]+)", *[0-9.]+f?, *[0-9.]+f?, *([0-9]+), *([0-9]+)$/\1 \2 \3/')
exit $missing
