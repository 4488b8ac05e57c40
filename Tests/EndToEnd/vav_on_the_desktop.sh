#!/usr/bin/env bash
# Vav on a virtual X display: spawned by id from the catalogue she stands on the bottom of the screen in
# her pixel art, and "Extended Sword" from her menu lands "ame.finishedExtendedSword" in progress.json.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'VavEndToEndX11.*'
