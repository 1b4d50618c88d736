# shellcheck shell=bash
# Shared by the test scripts that need a real X display (sourced).

# Exits with 77 (the test is skipped) when one of the tools is missing.
rw_need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed: skipped"
      exit 77
    fi
  done
}

# Runs the calling script again inside a virtual X server of the given
# screen size (for example 1280x800), with a fresh WORK folder:
#   rw_under_xvfb SIZE WORK "$0" "$@"
# Inside the server (RW_INSIDE_XVFB set) it returns at once.
rw_under_xvfb() {
  local size=$1 work=$2
  shift 2
  [ -z "${RW_INSIDE_XVFB:-}" ] || return 0
  rw_need_tools xvfb-run xdotool
  rm -rf "$work"
  mkdir -p "$work"
  RW_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${size}x24" "$@"
}

# Polls every tenth of a second until the command succeeds, at most TRIES
# times (AWAIT_TRIES when TRIES is not set, else 200).
await() {
  for _ in $(seq "${TRIES:-${AWAIT_TRIES:-200}}"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
