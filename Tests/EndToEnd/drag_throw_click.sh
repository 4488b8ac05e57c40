#!/usr/bin/env bash
# A creature on a virtual X display, handled with the real pointer (xdotool): pressed, dragged, thrown,
# landing, then clicked; the pointer is visible again afterwards. Runs the end-to-end case of the kit's
# test binary, which lives beside the app in the build tree.
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DragEndToEnd.*'
