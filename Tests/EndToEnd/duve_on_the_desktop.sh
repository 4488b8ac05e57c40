#!/usr/bin/env bash
# Duve on a virtual X display: spawned by id from the catalogue it stands on the bottom of the screen,
# wanders, plays a beat, is thrown and lands, and its pixel art is on the screen. Set
# GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DuveEndToEndX11.*'
