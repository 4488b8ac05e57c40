#!/usr/bin/env bash
# Keyboard observation on a virtual X display: keys typed with xdotool reach the listen-only observer
# as exact "a" and "return" events with their samples and raise the activity observer's counts; Shift
# alone, and typing during another client's keyboard grab, are not heard; a screen saver that is on
# stops both observers as secure input. Runs the kit's end-to-end cases; a filter that runs no case fails.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
# The virtual display is an X11 session whatever the caller's session is.
unset WAYLAND_DISPLAY
export XDG_SESSION_TYPE=x11
out=$(mktemp)
trap 'rm -f "$out"' EXIT
bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'KeyboardObservationEndToEndX11.*' 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then exit "$status"; fi
if ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$out"; then echo "no case ran"; exit 1; fi
if grep -q '^\[  SKIPPED \]' "$out"; then echo "a case was skipped"; exit 1; fi
