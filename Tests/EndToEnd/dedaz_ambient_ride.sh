#!/usr/bin/env bash
# Viraze's rides without a drop on a virtual X display: the kit's test with the application's roster and
# art (DedazAmbientRideEndToEnd): Viraze walks into an idle truck, the truck drives off the left side
# and its window is unmapped, and Viraze is mapped again in the middle of the screen; his "Joyride"
# makes a 196 x 96 window that takes no input cross the screen, and he stands 48 points inside the side.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'DedazAmbientRideEndToEnd.*'
