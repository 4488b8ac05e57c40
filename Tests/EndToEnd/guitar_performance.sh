#!/usr/bin/env bash
# The felt Guitar on a virtual X display, made by its registration and hosted by a window controller:
# its body shows in the art's colours; "Start" from its menu pulses the strings at once and lights
# coloured bands on the neck after the 3 s countdown; putting the panel away ends the show and showing
# it again returns the performance to idle.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'GuitarEndToEndX11.*'
