#!/usr/bin/env bash
# A creature on a virtual X display, handled with the real pointer (xdotool): pressed, dragged, thrown,
# landing, then clicked; the pointer is visible again afterwards. Runs the end-to-end case of the kit's
# test binary, which lives beside the app in the build tree.
set -u
binary="$1"
tests="$(dirname "$binary")/Tests/DesktopGlimmetsKitTests"
if [ ! -x "$tests" ]; then echo "missing $tests"; exit 1; fi
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1
xvfb-run -a -s "-screen 0 1280x800x24" "$tests" --gtest_filter='DragEndToEnd.*'
