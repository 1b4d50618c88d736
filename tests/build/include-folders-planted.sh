#!/bin/bash
# The include-folder check must notice a target that hands the source root on
# to its users, and must leave alone one that keeps it to itself. Each case
# configures a one-target project around the check.
#   include-folders-planted.sh CMAKE CHECK_MODULE WORK
set -u
cmake=$1
module=$2
work=$3
status=0
n=0
while IFS='|' read -r expect line; do
  n=$((n + 1))
  tree=$work/case$n
  rm -rf "$tree"
  mkdir -p "$tree/src/include"
  # A folder below whose target hands the root on (used by one case).
  cat >"$tree/src/include/CMakeLists.txt" <<'BELOW'
add_library(planted_below INTERFACE)
target_include_directories(planted_below INTERFACE ${PROJECT_SOURCE_DIR})
BELOW
  cat >"$tree/src/CMakeLists.txt" <<CASE
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES NONE)
add_library(planted INTERFACE)
$line
include($module)
rookwarden_check_include_folders()
CASE
  if out=$("$cmake" -S "$tree/src" -B "$tree/build" 2>&1); then
    got=passes
  else
    got=fails
  fi
  if [ "$got" != "$expect" ]; then
    echo "case $n ($line): the check $got, expected it to $expect"
    echo "$out" | tail -n 5
    status=1
  elif [ "$got" = fails ] && ! grep -q "handed on as an include folder by: planted" <<<"$out"; then
    echo "case $n ($line): failed without naming the target:"
    echo "$out" | tail -n 5
    status=1
  fi
done <<'CASES'
fails|target_include_directories(planted INTERFACE ${PROJECT_SOURCE_DIR})
fails|target_include_directories(planted INTERFACE ${PROJECT_SOURCE_DIR}/)
fails|target_include_directories(planted INTERFACE ${PROJECT_SOURCE_DIR}/include/..)
fails|target_include_directories(planted INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
fails|add_subdirectory(include)
passes|target_include_directories(planted INTERFACE ${PROJECT_SOURCE_DIR}/include)
passes|add_library(other INTERFACE)
CASES
exit $status
