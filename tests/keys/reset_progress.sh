#!/bin/bash
# --reset-progress through the real executable: it asks on the terminal, only
# a yes (or --yes) forgets the unlocked levels, the mute switch stays, and the
# game exits without starting.
#   reset_progress.sh ROOKWARDEN_EXE WORK_DIR
set -u
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

# answer (as typed; "-" for --yes with nothing typed), whether progress is
# forgotten, and what the terminal must show.
cases=(
  "y|forgets|Reset all progress\? \[y/N\] Progress reset"
  "yes|forgets|Progress reset"
  "n|keeps|Progress kept"
  "|keeps|Progress kept"
  "-|forgets|^Progress reset"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r answer effect shown <<<"$entry"
  settings=$work/settings.ini
  printf '# rookwarden settings\nROOKWARDEN_LEVEL=9\nROOKWARDEN_MUTE=1\n' >"$settings"
  args=(--reset-progress --settings "$settings" --log-events)
  if [ "$answer" = - ]; then
    args+=(--yes)
    output=$("$exe" "${args[@]}" </dev/null 2>&1)
  else
    output=$(printf '%s\n' "$answer" | "$exe" "${args[@]}" 2>&1)
  fi
  status=$?
  label="answer '$answer'"
  [ $status -eq 0 ] || { echo "FAIL $label: exit status $status"; failures=$((failures + 1)); }
  grep -qE "$shown" <<<"$output" ||
    { echo "FAIL $label: output '$output' does not match '$shown'"; failures=$((failures + 1)); }
  if grep -q '^ROOKWARDEN_LEVEL=' "$settings"; then got=keeps; else got=forgets; fi
  [ "$got" = "$effect" ] || { echo "FAIL $label: progress $got"; failures=$((failures + 1)); }
  grep -q '^ROOKWARDEN_MUTE=1$' "$settings" ||
    { echo "FAIL $label: the mute switch was lost"; failures=$((failures + 1)); }
  # Reset and exit: the game itself never started (it would log its screen).
  if grep -q 'screen' <<<"$output"; then echo "FAIL $label: the game ran"; failures=$((failures + 1)); fi
done
[ $failures -eq 0 ] && echo "ok: reset asks, forgets only on yes, keeps the mute switch"
exit $((failures != 0))
