#!/usr/bin/env bash
# The banana hunt on a virtual X display: a monkey beside a tree ends on its perch (a case of the suite
# fights_and_hunts.sh runs from).
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'FightsAndHuntsEndToEndX11.AMonkeyBesideATreeEndsOnItsPerch'
