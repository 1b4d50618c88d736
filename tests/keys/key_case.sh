#!/bin/bash
# Plays one key case headless and checks what happened.
#   key_case.sh ROOKWARDEN_EXE WORK_DIR CASE_FILE
# The case file is the script itself; lines starting with "#>" (comments to
# the game) say how to run it and what to check, for every launch or, with an
# "N:" prefix, for launch N only:
#   runs N                  launch N times, all with the same settings file
#   args ARG...             extra command-line arguments
#   count N REGEX           N events match REGEX ("<frame> " is not matched)
#   none REGEX              no event matches REGEX
#   at FRAME REGEX          the first event matching REGEX is on game frame FRAME
#   adjacent REGEX1 REGEX2  the event after the first REGEX1 matches REGEX2,
#                           and both happened on the same game frame
#   settings REGEX          after the launch, a settings line matches REGEX
#   nosettings REGEX        after the launch, no settings line matches REGEX
#   darker A.png B.png      picture A is clearly darker than picture B
#   same A.png B.png        the two pictures are identical
# @ENDING@ anywhere in the case stands for the ending's screen number.
set -u
exe=$(realpath "$1")
work=$2
case_file=$(realpath "$3")

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

# The ending is the screen after the last level, whatever their number.
levels=$("$exe" --level-count) || { echo "FAIL: $exe --level-count"; exit 1; }
script=$work/case.txt
sed "s/@ENDING@/$((levels + 1))/g" "$case_file" >"$script"

directives=$(sed -n 's/^#> *//p' "$script")
runs=$(sed -n 's/^runs  *//p' <<<"$directives" | tail -n 1)
runs=${runs:-1}
read -r -a extra <<<"$(sed -n 's/^args  *//p' <<<"$directives" | tail -n 1)"

failures=0
fail() {
  echo "FAIL (launch $run): $*"
  failures=$((failures + 1))
}

events() { cut -d' ' -f2- "out$run.txt"; }

image_mean() { convert "$1" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null; }

check() {
  local verb=$1
  shift
  case $verb in
    runs | args) ;;
    count)
      local want=$1
      shift
      local got
      got=$(events | grep -cE -- "$*")
      [ "$got" -eq "$want" ] || fail "$got events match '$*', expected $want"
      ;;
    none)
      if events | grep -qE -- "$*"; then fail "an event matches '$*': $(events | grep -m1 -E -- "$*")"; fi
      ;;
    at)
      local frame=$1
      shift
      local first
      first=$(grep -m1 -E -- "^[0-9]+ ($*)" "out$run.txt" | cut -d' ' -f1)
      [ "$first" = "$frame" ] || fail "'$*' first on frame ${first:-never}, expected $frame"
      ;;
    adjacent)
      awk -v a="$1" -v b="$2" '
        function event(line) { return substr(line, index(line, " ") + 1) }
        done { next }
        found { split(prev, p, " "); ok = (event($0) ~ b && $1 == p[1]); done = 1; next }
        event($0) ~ a { found = 1; prev = $0 }
        END { exit !(done && ok) }' "out$run.txt" ||
        fail "'$1' is not followed on the same frame by '$2'"
      ;;
    settings)
      grep -qE -- "$*" "settings$run.ini" 2>/dev/null || fail "no settings line matches '$*'"
      ;;
    nosettings)
      if grep -qE -- "$*" "settings$run.ini" 2>/dev/null; then fail "a settings line matches '$*'"; fi
      ;;
    darker | same)
      if ! command -v convert >/dev/null; then
        echo "note: ImageMagick is not installed, '$verb $*' not checked"
        return
      fi
      [ -f "$1" ] && [ -f "$2" ] || {
        fail "$verb: missing picture"
        return
      }
      if [ "$verb" = same ]; then
        local diff
        diff=$(compare -metric AE "$1" "$2" null: 2>&1)
        [ "$diff" = 0 ] || fail "$1 and $2 differ in $diff pixels"
      else
        local ma mb
        ma=$(image_mean "$1")
        mb=$(image_mean "$2")
        awk -v a="$ma" -v b="$mb" 'BEGIN { exit !(a < 0.8 * b) }' ||
          fail "$1 (mean $ma) is not clearly darker than $2 (mean $mb)"
      fi
      ;;
    *) fail "unknown check '$verb'" ;;
  esac
}

for run in $(seq "$runs"); do
  "$exe" --headless --log-events --settings "$work/settings.ini" "${extra[@]}" \
    --script "$script" >"out$run.txt" 2>"err$run.txt"
  status=$?
  [ -f settings.ini ] && cp settings.ini "settings$run.ini"
  if [ $status -ne 0 ]; then
    fail "exit status $status"
    cat "err$run.txt"
    continue
  fi
  while read -r line; do
    [ -n "$line" ] || continue
    if [[ $line =~ ^([0-9]+):[[:space:]]*(.*)$ ]]; then
      [ "${BASH_REMATCH[1]}" = "$run" ] || continue
      line=${BASH_REMATCH[2]}
    fi
    read -r -a words <<<"$line"
    check "${words[@]}"
  done <<<"$directives"
done

if [ $failures -ne 0 ]; then
  for run in $(seq "$runs"); do
    echo "--- events of launch $run:"
    head -c 3000 "out$run.txt"
  done
  exit 1
fi
echo "ok: $(sed -n '1s/^# *//p' "$case_file")"
