#!/bin/bash
# Installs the build into a scratch prefix and plays a level from there: the
# installed game must find its library, engine and assets in the prefix, with
# no --res, and keep its progress in the XDG data folder.
#   install_and_play.sh CMAKE BUILD_DIR WORK_DIR
set -u
cmake=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/xdg" "$work/home"
prefix=$work/prefix
fail() {
  echo "FAIL: $*"
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 20 "$work/install.log")"

for file in bin/rookwarden lib/rookwarden/librookwarden.so lib/rookwarden/librwengine.so \
  lib/rookwarden/librwengine_sdl.so share/rookwarden/res/rookwarden.png \
  share/rookwarden/solutions/level01.txt share/applications/rookwarden.desktop \
  share/icons/hicolor/256x256/apps/rookwarden.png; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
cmp -s "$prefix/share/rookwarden/res/rookwarden.png" \
  "$prefix/share/icons/hicolor/256x256/apps/rookwarden.png" || fail "the icon is not the game's"

desktop=$prefix/share/applications/rookwarden.desktop
grep -qx "Exec=$prefix/bin/rookwarden" "$desktop" || fail "the desktop entry runs $(grep ^Exec= "$desktop")"
grep -qx "Icon=rookwarden" "$desktop" || fail "the desktop entry has no icon"
grep -qx "Type=Application" "$desktop" || fail "the desktop entry is no application"

# Every library the game uses from the prefix is loaded from the prefix.
for binary in bin/rookwarden lib/rookwarden/librookwarden.so lib/rookwarden/librwengine_sdl.so; do
  engine=$(env -u LD_LIBRARY_PATH ldd "$prefix/$binary" | awk '$1 == "librwengine.so" { print $3 }')
  [ -n "$engine" ] && [ "$(realpath "$engine")" = "$(realpath "$prefix/lib/rookwarden/librwengine.so")" ] ||
    fail "$binary loads the engine from '${engine:-nowhere}'"
done

# Played from another folder, with a home of its own and no --settings.
cd "$work/elsewhere" || exit 1
env -u LD_LIBRARY_PATH HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  "$prefix/bin/rookwarden" --headless --no-render --log-events \
  --script "$prefix/share/rookwarden/solutions/level01.txt" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "the installed game failed: $(head -c 1000 "$work/err.txt")"
grep -qE '^[0-9]+ outcome win 1$' "$work/out.txt" || fail "level 1 was not won: $(tail -n 5 "$work/out.txt")"
grep -qiE 'no asset folder|missing' "$work/err.txt" && fail "assets not found: $(head -c 500 "$work/err.txt")"
# A script is a tool: it plays on settings of its own, never the player's.
[ -e "$work/xdg/rookwarden/settings.ini" ] &&
  fail "playing a script wrote the player's \$XDG_DATA_HOME/rookwarden/settings.ini"
# The player's progress lives in the XDG data folder: reset it there.
mkdir -p "$work/xdg/rookwarden"
printf '# rookwarden settings\nROOKWARDEN_LEVEL=9\nROOKWARDEN_MUTE=1\n' >"$work/xdg/rookwarden/settings.ini"
env -u LD_LIBRARY_PATH HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  "$prefix/bin/rookwarden" --reset-progress --yes >"$work/reset.txt" 2>&1 ||
  fail "--reset-progress failed: $(head -c 1000 "$work/reset.txt")"
[ "$(grep -c ROOKWARDEN "$work/xdg/rookwarden/settings.ini")" = 1 ] &&
  grep -qx 'ROOKWARDEN_MUTE=1' "$work/xdg/rookwarden/settings.ini" ||
  fail "the progress was not reset in \$XDG_DATA_HOME/rookwarden/settings.ini"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game left files in its working folder"

# --solve finds the installed solutions by itself.
env -u LD_LIBRARY_PATH HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
  "$prefix/bin/rookwarden" --headless --no-render --log-events --solve 2 >"$work/solve.txt" 2>&1 ||
  fail "--solve 2 failed: $(head -c 1000 "$work/solve.txt")"
grep -qE '^[0-9]+ outcome win 2$' "$work/solve.txt" || fail "--solve 2 did not win"
echo "ok: installed to $prefix, played level 1 and solved level 2 from there"
