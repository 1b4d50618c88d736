#!/bin/bash
# The man page documents exactly the options --help lists, short forms too.
#   man_page_options.sh ROOKWARDEN MAN_PAGE
set -euo pipefail
exe=$1
man=$2

# --help: the option lines are indented and start with a dash.
from_help=$("$exe" --help | grep -E '^  +-' | grep -oE '(^|[ ,])--?[a-zA-Z][a-zA-Z-]*' |
  tr -d ' ,' | sort -u)
# The man page: the tag line after each .TP, with roff's escaped dashes.
from_man=$(awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$man" | sed 's/\\-/-/g' |
  grep -oE '(^|[ "])--?[a-zA-Z][a-zA-Z-]*' | tr -d ' "' | sort -u)

only_help=$(comm -23 <(echo "$from_help") <(echo "$from_man"))
only_man=$(comm -13 <(echo "$from_help") <(echo "$from_man"))
status=0
if [ -n "$only_help" ]; then
  echo "FAIL: --help lists options the man page (docs/rookwarden.6.in) lacks:" $only_help
  status=1
fi
if [ -n "$only_man" ]; then
  echo "FAIL: the man page lists options --help does not:" $only_man
  status=1
fi
[ "$status" -ne 0 ] || echo "ok: $(echo "$from_help" | wc -l) options in both"
exit "$status"
