#!/usr/bin/env bash
# Runs cases of the kit's test binary (beside the app in the build tree) on a virtual X display with a
# throw-away home. Usage: kit_tests_on_virtual_display.sh <app binary> <gtest filter>
set -u
binary="$1"
filter="$2"
tests="$(dirname "$binary")/Tests/DesktopGlimmetsKitTests"
if [ ! -x "$tests" ]; then echo "missing $tests"; exit 1; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1
xvfb-run -a -s "-screen 0 1280x800x24" "$tests" --gtest_filter="$filter"
