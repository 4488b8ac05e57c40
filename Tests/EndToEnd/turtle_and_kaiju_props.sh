#!/usr/bin/env bash
# The Silly Turtles' and the tiny kaiju's props on a virtual X display, with the application's
# world-object coordinator, its installed prop families, prop panels and display clock around stand-in
# creatures: a "vodizada"'s 56 × 64 mug stands on its floor line, a click on it with the real pointer
# starts the mayhem, the mug's drawing shakes a point left and right and its panel is gone after the
# action, another mug goes by its "Remove Object" menu; a "didida" meeting its 56 × 40 dig site is
# moved to the stand-off spot beside it, read back from the X server.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetTurtleAndKaijuPropsX11.*'
