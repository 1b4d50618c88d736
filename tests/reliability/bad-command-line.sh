#!/bin/bash
# Runs rookwarden with one bad command line and checks that it says so
# clearly: the expected exit status (never a crash), and what stderr and
# stdout must match.
#   bad-command-line.sh EXE WORK STATUS STDERR_REGEX STDOUT_REGEX ARG...
# In the arguments, @WORK@ is a scratch folder holding a file "afile", a
# folder "adir", an empty asset folder "emptyres" and a dangling link
# "dangling"; @LOCKED@ is a folder nobody may read (the case is skipped for
# root, who reads everything); @UNWRITABLE@ is a folder where no file can be
# made, even by root.
set -u
exe=$1 work=$2 status=$3 err_re=$4 out_re=$5
shift 5
rm -rf "$work"
mkdir -p "$work/adir" "$work/emptyres" "$work/locked" "$work/readonly"
touch "$work/afile"
ln -s "$work/nowhere" "$work/dangling"
chmod 000 "$work/locked"
chmod 555 "$work/readonly"
trap 'chmod 755 "$work/locked" "$work/readonly" 2>/dev/null' EXIT
unwritable="$work/readonly"
[ "$(id -u)" -eq 0 ] && unwritable=/proc/self
args=()
for a in "$@"; do
  if [[ "$a" == *@LOCKED@* && "$(id -u)" -eq 0 ]]; then
    echo "root reads every folder: skipped"
    exit 77
  fi
  a=${a//@WORK@/$work}
  a=${a//@LOCKED@/$work/locked}
  a=${a//@UNWRITABLE@/$unwritable}
  args+=("$a")
done
(cd "$work" && exec "$exe" "${args[@]}") >"$work/out.txt" 2>"$work/err.txt" </dev/null
got=$?
problems=()
[ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
grep -qE -- "$err_re" "$work/err.txt" || problems+=("stderr does not match '$err_re'")
if [ -n "$out_re" ]; then
  grep -qE -- "$out_re" "$work/out.txt" || problems+=("stdout does not match '$out_re'")
fi
if [ "${#problems[@]}" -gt 0 ]; then
  echo "rookwarden ${args[*]}"
  printf '  %s\n' "${problems[@]}"
  echo "--- stderr:"; head -c 3000 "$work/err.txt"
  echo "--- stdout:"; head -c 2000 "$work/out.txt"
  exit 1
fi
exit 0
