#!/usr/bin/env bash
# Runs cases of the kit's test binary (beside the app in the build tree) on a virtual X display, with
# a fresh home and fresh XDG folders, so that they see real X11 windows and write nothing of the user's.
# Usage: kit_tests_on_virtual_display.sh <path of the app binary> <gtest filter>
set -u
binary="$1"
filter="$2"
tests="$(dirname "$binary")/Tests/DesktopGlimmetsKitTests"
if [ ! -x "$tests" ]; then echo "missing $tests"; exit 1; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1
log="$home/tests.log"
xvfb-run -a -s "-screen 0 1280x800x24" "$tests" --gtest_filter="$filter" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# A filter that selects nothing is a failure, not a pass.
if ! grep -qE '^\[==========\] [1-9][0-9]* tests? from' "$log"; then
  echo "no test matches $filter"
  exit 1
fi
exit "$status"
