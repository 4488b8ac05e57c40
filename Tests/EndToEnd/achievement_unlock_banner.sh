#!/usr/bin/env bash
# The unlock banner on a virtual X display, with the application in front: a recorded first landing
# shows a 280 x 56 banner 16 pixels in from the bottom-right corner that leaves after 3.5 seconds, and
# four unlocks of one batch show one banner, "4 achievements unlocked"; a click of the real X pointer
# (xdotool) on a banner opens the achievement journal and dismisses the banner.
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'DesktopAchievementUnlockBannerEndToEndX11.*'
