#!/usr/bin/env bash
# The kit's end-to-end cases of Rareduzude and Vaziver on a virtual X display: each shows its pixel art's
# colours (none of its placeholder's) on screen, and "Actions" → "Grab / Wrap" from Rareduzude's menu
# keeps it in place for its 1.92 s wrap. (tiny_kaiju_personalities.sh runs the real app.)
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$1" 'TinyKaijuPersonalitiesEndToEndX11.*'
