#!/usr/bin/env bash
# A creature's speech bubble on a virtual X display: directly above its creature in the server's
# stacking order, ordered against another application's window by number, clicked through (xdotool) to
# the window below, silent towards the server while nothing changes, and restacked through the window
# manager when one offers it; a panel's outline that grows shows what it uncovers without an exposure.
# Fails when the filter runs no case or skips one.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetHostOverlaysX11.*' 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$log" || grep -q '^\[  SKIPPED \]' "$log"; then
  echo "no case of GlimmetHostOverlaysX11 ran on the virtual display"
  exit 1
fi
