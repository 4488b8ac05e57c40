#!/usr/bin/env bash
# The control centre on a virtual X display. First the kit's end-to-end case over the real delegate and
# creature windows: the launch opens the window on My Collection with Duve on On Desktop, Show on the
# Paratrooper row summons it, the window closes and opens again, Settings… fills the Settings pane,
# Marketplace… selects the Marketplace, Achievements shows the journal over a prepared progress file,
# Put Away All hides every creature and keeps their places, and Browse Curiolog… hands the browse page
# to the browser command. Then the real app: `DesktopGlimmets --glimmet duve` opens the window beside
# Duve, its Achievements item shows the journal with the earned achievement's tick, closed it comes
# back through the launcher's quick action, its Browse Curiolog… reaches the browser command, and it
# stops cleanly.
# The browser command is a stand-in xdg-open that writes down the address. Set GLIMMETS_E2E_SCREENSHOT
# to a PNG path to keep the captures (the journal's and the app's own beside it, with "-achievements"
# and "-app" before ".png").
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# The kit's test binary that holds the end-to-end case.
tests=$(bash "$here/support/kit_test_binaries.sh" "$binary" 'ControlCentreEndToEndX11.*') || exit 1
if ! command -v xdotool >/dev/null; then echo "xdotool is not installed"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime" "$work/tmp"
cat > "$work/bin/xdg-open" <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >> "$GLIMMETS_E2E_BROWSER_LOG"
STUB
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
# The link socket lives in the temporary folder: a private one keeps other runs' instances away.
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" GLIMMETS_MANAGED_PREFERENCES_PATH="$work/managed.json"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION BROWSER GLIMMETS_SPAWN

# 1. The kit's case.
GLIMMETS_E2E_BROWSER_LOG="$work/kit-browser.log" QT_QPA_PLATFORM=xcb GLIMMETS_EXPECT_X11=1 \
  "$(dirname "$0")/support/virtual_display" "$tests" --gtest_filter='ControlCentreEndToEndX11.*' || exit 1
grep -q "ControlCentreEndToEndX11" <("$tests" --gtest_list_tests) || { echo "FAIL: no end-to-end case selected"; exit 1; }

# 2. The real app.
unset QT_QPA_PLATFORM
export GLIMMETS_E2E_BROWSER_LOG="$work/app-browser.log"
"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here" <<'SCRIPT'
set -u
binary="$1"; work="$2"; here="$3"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; kill -KILL $pid 2>/dev/null; exit 1; }

# Waits up to $1 seconds for the command to succeed.
wait_for() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Whether a window's preferred type is the ordinary one (a creature's panel prefers another type and
# lists the ordinary one only as its fallback).
is_ordinary() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$"; }

# The app's visible ordinary window (not a creature's tool panel): "id x y width height".
control_centre() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    is_ordinary "$w" || continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w $X $Y $WIDTH $HEIGHT"
    return 0
  done
  return 1
}
creature_panels() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    is_ordinary "$w" || echo "$w"
  done
}
has_control_centre() { control_centre >/dev/null; }
no_control_centre() { ! control_centre >/dev/null; }
has_creature() { [ -n "$(creature_panels)" ]; }
browser_got() { grep -qx "https://www.zentrova.com/glimmets/dex/" "$GLIMMETS_E2E_BROWSER_LOG" 2>/dev/null; }

# The journal's progress: one landing earned, two of five repeated landings.
mkdir -p "$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements"
printf '%s' '{"acceptedOccurrenceIDs":[],"records":[{"count":1,"id":"paratrooper.firstLanding","unlockedAt":"2026-03-01T08:15:00Z"},{"count":2,"id":"paratrooper.repeatedLanding"}],"revision":1,"schemaVersion":1}' \
  > "$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json"
progress_before=$(cat "$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json")
# Pixels of the accent colour (the earned achievement's tick) in the pane's left part; My Collection
# shows none there.
accent_pixels() { python3 "$here/support/x11_tool.py" count $((wx + 248)) $((wy + 140)) 352 360 308cc6; }
journal_shown() { [ "$(accent_pixels)" -ge 60 ]; }

"$binary" --glimmet duve > "$work/app.log" 2>&1 &
pid=$!
wait_for 15 has_control_centre || fail "no control-centre window at launch"
read -r wid wx wy ww wh < <(control_centre)
[ "$ww" = 820 ] && [ "$wh" = 680 ] || fail "the window is ${ww}x${wh}, not 820x680"
[ "$(xdotool getwindowname "$wid")" = "DesktopGlimmets" ] || fail "the window is not titled DesktopGlimmets"
wait_for 10 has_creature || fail "Duve is not on the desktop beside the window"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  sleep 0.5
  python3 "$here/support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-app.png" || fail "no screen capture"
fi

# Achievements is the fourth item of the sidebar (48 high, 6 apart), its middle 256 below the window's
# top (under the menu bar); its journal shows the earned landing and reads without writing.
[ "$(accent_pixels)" -lt 20 ] || fail "accent pixels in My Collection's rows: the probe would prove nothing"
xdotool mousemove $((wx + 112)) $((wy + 256)) click 1
wait_for 10 journal_shown || fail "Achievements did not show the journal's earned achievement ($(accent_pixels) accent pixels)"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then
  python3 "$here/support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-app-achievements.png" || fail "no screen capture"
fi
[ "$(cat "$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json")" = "$progress_before" ] \
  || fail "the journal changed the progress file"

# Closed as a window manager closes it; the launcher's quick action brings it back.
python3 "$here/support/x11_tool.py" close "$wid"
wait_for 5 no_control_centre || fail "closing did not hide the window"
kill -0 $pid 2>/dev/null || fail "closing the window ended the app"
timeout 10 "$binary" --dock-menu=open-control-center > "$work/second.log" 2>&1 || fail "the quick action launch failed"
wait_for 10 has_control_centre || fail "Open DesktopGlimmets… did not show the window again"

# Browse Curiolog… sits 8 points above Put Away All at the foot of the 224-point sidebar (both 30 high,
# the lower one 16 above the bottom).
read -r wid wx wy ww wh < <(control_centre)
xdotool mousemove $((wx + 112)) $((wy + wh - 16 - 30 - 8 - 15)) click 1
wait_for 10 browser_got || fail "Browse Curiolog… did not hand the browse page to the browser"

kill -TERM $pid
wait_for 5 bash -c "! kill -0 $pid 2>/dev/null" || fail "the app ignored SIGTERM"
wait $pid || fail "exit code $?"
echo "OK: the control centre opened beside Duve, came back after closing, and handed off to the Curiolog"
SCRIPT
