#!/usr/bin/env bash
# The unlock banner on a virtual X display, with the application in front: a recorded first landing
# shows a 280 x 56 banner 16 pixels in from the bottom-right corner that leaves after 3.5 seconds, and
# four unlocks of one batch show one banner, "4 achievements unlocked".
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DesktopAchievementUnlockBannerEndToEnd.*'
