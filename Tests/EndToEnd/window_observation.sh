#!/usr/bin/env bash
# Window observation on a virtual X display: test windows of another connection are listed front to
# back with desktop frames and process ids, raising one reorders them, a window manager's stacking list
# gives the order when one runs, a creature panel is listed as the application's own, and the left
# button is heard anywhere. Runs the kit's end-to-end cases; a filter that runs no case fails.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'WindowObservationEndToEndX11.*' 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then exit "$status"; fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$out"; then echo "no case ran"; exit 1; fi
if grep -q '^\[  SKIPPED \]' "$out"; then echo "a case was skipped"; exit 1; fi
