#!/usr/bin/env bash
# The five dino costumes on a virtual X display, the kit's end-to-end cases: each stands on the floor at its
# size, walks and shows its pixel art's colours (none of its stand-in's) on screen, and a real click on a
# walking one stops it briefly before it walks on.
set -u
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DinoCostumesEndToEndX11.*'
