#!/usr/bin/env bash
# The Silly Turtles' menus and walking-speech bubble on a virtual X display: a real right-click on Radov
# shows "Actions", "Comedy", "Walk monologuing", …, "Put Away"; turning "Walk monologuing" on brings a
# bubble just above him within seconds that moves with him; Duvived's "UFO Tractor Beam" and Didida's
# "T-Rex Reveal" start their actions in the models (the UFO and T-rex overlays on screen are checked
# with those overlays).
set -u
binary="$1"
for tool in xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'SillyTurtleMenusEndToEndX11.*'
