#!/usr/bin/env bash
# The street fighters' props on a virtual X display, with the application's prop family, prop panels,
# roster and display clock around stand-in fighters: a bottle placed for "vovad" stands as a 36 × 18
# panel 96 points ahead of him; when he enters his throw beat a 38 × 14 bottle flies toward a stand-in
# "razor", becomes the 36 × 34 impact at Razor's feet and is gone about 1.63 seconds after the throw.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'NeonGauntletPropsX11.*'
