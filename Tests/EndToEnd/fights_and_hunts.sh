#!/usr/bin/env bash
# The street fight, the dragon's battle and the banana hunt on a virtual X display: Vovad and Razor close
# in, play an exchange and the fight lands in progress.json; an adult dragon shows its fire window and is
# unmapped after the knight's third block; a monkey beside a tree ends on its perch.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'FightsAndHuntsEndToEndX11.*'
