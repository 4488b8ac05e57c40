#!/usr/bin/env bash
# The sea lion's ball act, the octopus robbing the pirate and the sandwiches combining on a virtual X
# display: a ball let go over the sea lion's nose stays pinned to it for a second and a click sends it
# falling; the pirate beside the octopus plays the hat theft; "Combine" on Jelly brings Peanut Butter and
# 1.45 s later one combined window replaces both; "Separate" maps two halves that fly apart.
set -u
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'SeaLionPirateSandwichEndToEndX11.*'
