#!/bin/bash
# Installed into a scratch prefix, the desktop entry and the AppStream metadata
# pass the desktop's own validators, and the icon is there in every theme size.
#   desktop_metadata.sh CMAKE BUILD_DIR WORK_DIR APP_ID
set -uo pipefail
cmake=$1
build=$2
work=$3
app_id=$4
fail() {
  echo "FAIL: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -n 20 "$work/install.log")"

desktop-file-validate "$prefix/share/applications/rookwarden.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net --pedantic --explain \
  "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metadata: $(cat "$work/appstream.log")"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/rookwarden.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

[ -f "$prefix/share/man/man6/rookwarden.6" ] || fail "no man page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man6/rookwarden.6" \
  >/dev/null 2>"$work/man.log" || true
[ ! -s "$work/man.log" ] || fail "the man page has troff errors: $(cat "$work/man.log")"
echo "ok"
