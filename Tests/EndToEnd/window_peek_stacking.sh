#!/usr/bin/env bash
# Window peek stacking on a virtual X display: a stub creature attached to window A of another
# application sits directly above A in the server's stacking order, stays directly above A and below
# window B when B comes over A, follows A back to the front, and a real click on it brings A above B
# with the panel right above A; it keeps A's workspace while attached. Under a window manager that
# lists them, the click's activation (as a pager) and the workspace go through it. Runs the kit's
# end-to-end cases; a filter that runs no case fails.
set -u
out=$(mktemp)
trap 'rm -f "$out"' EXIT
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'WindowPeekStackingX11.*' 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then exit "$status"; fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$out"; then echo "no case ran"; exit 1; fi
if grep -q '^\[  SKIPPED \]' "$out"; then echo "a case was skipped"; exit 1; fi
