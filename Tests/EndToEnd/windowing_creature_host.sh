#!/usr/bin/env bash
# The creature host on a virtual X display: one creature spawned by id stands on the bottom of the
# screen, falls and lands when put in the air, and is back at its saved place after a restart; the X
# server's own window geometry and input shape are checked as well. Runs the end-to-end case of the
# kit's test binary, which lives beside the app in the build tree.
set -u
binary="$1"
tests="$(dirname "$binary")/Tests/DesktopGlimmetsKitTests"
if [ ! -x "$tests" ]; then echo "missing $tests"; exit 1; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1
xvfb-run -a -s "-screen 0 1280x800x24" "$tests" --gtest_filter='WindowingEndToEnd.*'
