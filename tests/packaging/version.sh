#!/bin/bash
# One version everywhere: the project's version is what --version prints, what
# the man page and the AppStream release say, and the Debian package's version.
#   version.sh ROOKWARDEN VERSION CHANGELOG MAN_PAGE METAINFO
set -uo pipefail
exe=$1
version=$2
changelog=$3
man=$4
metainfo=$5
fail() {
  echo "FAIL: $*"
  exit 1
}

printed=$("$exe" --version) || fail "--version exited $?"
[ "$printed" = "rookwarden $version" ] || fail "--version printed '$printed', not 'rookwarden $version'"

packaged=$(sed -n '1s/^rookwarden (\([^)]*\)).*/\1/p' "$changelog")
[ "$packaged" = "$version" ] || fail "debian/changelog is at '$packaged', the project at '$version'"

grep -q "^\.TH ROOKWARDEN 6 .*\"rookwarden $version\"" "$man" || fail "the man page names another version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"

# A version nobody can read is a failure, not a success.
if "$exe" --version >/dev/full 2>/dev/null; then
  fail "--version into a full disk exited 0"
fi
echo "ok: $version"
