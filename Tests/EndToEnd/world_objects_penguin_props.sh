#!/usr/bin/env bash
# The penguins' props on a virtual X display, with the application's world-object coordinator, prop
# panels and display clock around stand-in creatures: a "ruriro" gets its 72 × 40 ice patch on the
# floor below it, a drag with the real pointer puts the patch at the bottom of the screen under the
# pointer, dragging the creature removes it, and a "viraze" tosses a snowball that is gone within 2.6 s.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetWorldObjectPenguinPropsX11.*'
