#!/bin/bash
# Runs rookwarden with one bad command line and checks that it says so
# clearly: the expected exit status (never a crash), and what stderr and
# stdout must match.
#   bad-command-line.sh EXE WORK STATUS STDERR_REGEX STDOUT_REGEX ARG...
# In the arguments, @WORK@ is a scratch folder holding a file "afile", a
# folder "adir", an empty asset folder "emptyres" and a dangling link
# "dangling"; @LOCKED@ is a folder nobody may read (the case is skipped for
# root, who reads everything); @UNWRITABLE@ is a folder where no file can be
# made, even by root; @FIFO@ is a named pipe; @PLAYER@ is the player's own
# settings file.
# The game runs with HOME set to a scratch home holding the player's settings
# file (progress 16, mute on); whatever the case, that file must come out of
# the run exactly as it went in. Arguments before the game's of the form
# ENV:NAME=VALUE set a variable, UNSET:NAME removes one, STDOUT:FILE sends
# standard output there instead of to the checked file, and CHANGES_PLAYER
# lets the run change the player's file. A regex of "-" checks nothing.
# @PLAYERLINK@ is a link to the player's file; @SCRIPT@ is a one-frame
# script and @SHOT@ one that takes a screenshot into /dev/full.
set -u
exe=$1 work=$2 status=$3 err_re=$4 out_re=$5
shift 5
rm -rf "$work"
mkdir -p "$work/adir" "$work/emptyres" "$work/locked" "$work/readonly"
touch "$work/afile"
ln -s "$work/nowhere" "$work/dangling"
mkfifo "$work/fifo"
player="$work/home/.local/share/rookwarden/settings.ini"
mkdir -p "$(dirname "$player")"
printf '# rookwarden settings\nROOKWARDEN_LEVEL=16\nROOKWARDEN_MUTE=1\n' >"$player"
cp "$player" "$work/player-before.ini"
ln -s "$player" "$work/player-link"
printf 'frames 1\n' >"$work/script.txt"
printf 'frames 1\nscreenshot /dev/full\n' >"$work/shot.txt"
chmod 000 "$work/locked"
chmod 555 "$work/readonly"
trap 'chmod 755 "$work/locked" "$work/readonly" 2>/dev/null' EXIT
unwritable="$work/readonly"
[ "$(id -u)" -eq 0 ] && unwritable=/proc/self
envs=(HOME="$work/home")
unsets=(-u XDG_DATA_HOME)
stdout="$work/out.txt"
keep_player=1
args=()
for a in "$@"; do
  case "$a" in
    ENV:*) envs+=("${a#ENV:}"); continue ;;
    UNSET:*) unsets+=(-u "${a#UNSET:}"); continue ;;
    STDOUT:*) stdout=${a#STDOUT:}; continue ;;
    CHANGES_PLAYER) keep_player=0; continue ;;
  esac
  if [[ "$a" == *@LOCKED@* && "$(id -u)" -eq 0 ]]; then
    echo "root reads every folder: skipped"
    exit 77
  fi
  a=${a//@WORK@/$work}
  a=${a//@LOCKED@/$work/locked}
  a=${a//@UNWRITABLE@/$unwritable}
  a=${a//@FIFO@/$work/fifo}
  a=${a//@PLAYERLINK@/$work/player-link}
  a=${a//@PLAYER@/$player}
  a=${a//@SCRIPT@/$work/script.txt}
  a=${a//@SHOT@/$work/shot.txt}
  args+=("$a")
done
# A FIFO settings file must not hang the game: a bounded wait says so.
(cd "$work" && exec timeout 60 env "${unsets[@]}" "${envs[@]}" "$exe" "${args[@]}") \
  >"$stdout" 2>"$work/err.txt" </dev/null
got=$?
[ "$stdout" = "$work/out.txt" ] || : >"$work/out.txt"
problems=()
[ "$got" -eq 124 ] && problems+=("the game hung")
[ "$keep_player" -eq 0 ] || cmp -s "$player" "$work/player-before.ini" 2>/dev/null ||
  problems+=("the player's settings file changed: $(tr '\n' ' ' <"$player" 2>&1)")
[ "$got" -eq "$status" ] || problems+=("exit status $got, expected $status")
[ "$err_re" = - ] || grep -qE -- "$err_re" "$work/err.txt" || problems+=("stderr does not match '$err_re'")
if [ -n "$out_re" ] && [ "$out_re" != - ]; then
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
