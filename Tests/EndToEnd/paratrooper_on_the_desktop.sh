#!/usr/bin/env bash
# The default launch creature on a virtual X display: spawned from the application's catalogue the
# Paratrooper stands on the floor, a hard upward throw opens its parachute and it lands, the landing is
# recorded in progress.json, and after a restart it stands where it was left.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'ParatrooperEndToEndX11.*'
