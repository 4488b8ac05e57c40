#!/usr/bin/env bash
# Window peek on a virtual X display: a stub peeking creature dropped 5 pt above another application's
# window sits on its top edge, follows the window when it moves, lets go when the window narrows under
# it, and is detached when window interactions are switched off; the live window observation service
# reads the display. Runs the kit's end-to-end cases; a filter that runs no case fails.
set -u
out=$(mktemp)
trap 'rm -f "$out"' EXIT
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'WindowPeekEndToEndX11.*' 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then exit "$status"; fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$out"; then echo "no case ran"; exit 1; fi
if grep -q '^\[  SKIPPED \]' "$out"; then echo "a case was skipped"; exit 1; fi
