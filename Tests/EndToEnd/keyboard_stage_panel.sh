#!/usr/bin/env bash
# The keyboard stage on a virtual X display: the product's stage deployed behind its preview duck stands
# at the solved frame directly below the duck and lets clicks through to the window under it; a duck near
# the left edge is moved right with the clamped stage; a synthetic "a" lights key "a" cyan over the plain
# key caps on screen; the teardown unmaps the stage.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'KeyboardStagePanelX11.*'
