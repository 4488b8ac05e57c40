#!/usr/bin/env bash
# The side panels of joint acts on a virtual X display: a 96 x 96 flying prop directly above its thrower
# and a companion stage directly below its creature, read back from the X server (geometry, stacking
# order, input shapes, the screen), with a click on the stage falling through to the window under it.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GlimmetJointActSidePanelsX11.*'
