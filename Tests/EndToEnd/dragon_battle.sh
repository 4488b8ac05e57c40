#!/usr/bin/env bash
# The dragon's battle on a virtual X display: an adult dragon shows its fire window and is unmapped after
# the knight's third block (a case of the suite fights_and_hunts.sh runs from).
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'FightsAndHuntsEndToEndX11.TheDragonBreathesFireAtTheKnightAndIsPutAwayAfterTheThirdBlock'
