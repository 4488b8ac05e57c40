#!/usr/bin/env bash
# Prop panels on a virtual X display: one prop of every kind stands at its display frame directly below
# its owner, a click on a click-through prop reaches the window under it, the screen shows the stand-in
# drawings and the puddle's art and an armed prop's red frame. Set GLIMMETS_E2E_SCREENSHOT to
# a PNG path to keep the screen captures.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetWorldObjectPanelsX11.*'
