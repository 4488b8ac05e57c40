#!/usr/bin/env bash
# The street fight on a virtual X display: Vovad and Razor close in, play an exchange and the fight lands
# in progress.json. The dragon's battle and the banana hunt, of the same suite, have scripts of their own
# (dragon_battle.sh, banana_hunt.sh), so that the three run side by side.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'FightsAndHuntsEndToEndX11.VovadAndRazorFightAndTheFightIsRecorded'
