#!/usr/bin/env bash
# Survivors and zombies acting together on a virtual X display: a scout and a rusher fight with the draw
# set by the kit's case. Won by the scout, the rusher's burial mound is mapped directly above it in the
# mound's colours and a click on it (xdotool) makes the rusher rise; won by the rusher, a rusher takes the
# scout's place at its origin and a click on its restore marker brings the scout back. With the default
# settings and the species' own tunings, a scout shown in mid-air and a rusher on the floor meet (the
# rusher comes up to it) and play their fight through, nobody dragged. Set GLIMMETS_E2E_SCREENSHOT to a
# PNG path to keep a screen capture with the mound.
set -u
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'SurvivorZombieFightEndToEndX11.*:SurvivorZombieMeetingX11.*'
