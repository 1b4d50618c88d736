#!/bin/bash
# Every C++ source of the project is formatted as .clang-format says.
# Formatting differs between clang-format versions, so the check runs only
# with the version the tree is formatted with (14) and is skipped otherwise.
#   check-format.sh SOURCE_ROOT
set -u
root=$1
tool=$(command -v clang-format-14 || command -v clang-format) || {
  echo "clang-format is not installed: skipped"
  exit 77
}
if ! "$tool" --version | grep -qE 'version 14\.'; then
  echo "$("$tool" --version) is not clang-format 14: skipped"
  exit 77
fi
cd "$root" || exit 1
mapfile -d '' files < <(find app bench controls engine fuzz game levels scene shell tests tools \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0)
if [ "${#files[@]}" -eq 0 ]; then
  echo "no sources found under $root"
  exit 1
fi
"$tool" --dry-run -Werror "${files[@]}" 2>&1 | grep -E 'error:' | cut -d: -f1 | sort -u |
  sed 's/^/needs clang-format: /' | grep . && exit 1
exit 0
