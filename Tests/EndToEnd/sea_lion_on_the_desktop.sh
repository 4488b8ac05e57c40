#!/usr/bin/env bash
# The Sea Lion on a virtual X display with a compositor (its panel is translucent), in the real app started
# with --glimmet sea-lion:
# - it sits on its drum on the floor in a 104 x 80 panel in its art's colours, none of its placeholder's;
# - a click without moving makes it watch: its head turns (the mouth of the turned head shows) and turns
#   back again, and it sits as before;
# - lifted by a drag and let go, it falls, bounces off the floor at least once and comes to rest on it.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (one per moment, suffixed).
# Usage: sea_lion_on_the_desktop.sh <app binary> [watch|throw]: the click's watch (the default) or the
# throw; sea_lion_throw.sh runs the throw, so that the two run side by side.
set -u
binary="$1"
part="${2:-watch}"
case "$part" in watch|throw) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb xcompmgr python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
art="$here/../../Art/sea-lion"
[ -f "$art/species.txt" ] || { echo "missing $art/species.txt"; exit 1; }
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# A palette colour by its name in species.txt.
colour() { sed -nE "s/^\s+\S #([0-9a-f]{6}) $1\$/\1/p" "$art/species.txt"; }
body=$(colour fur),$(colour "fur shadow"),$(colour "fur light"),$(colour belly),$(colour drum),$(colour trim)
mouth=$(colour mouth)
for c in "$body" "$mouth"; do
  case "$c" in ,*|*,|*,,*|"") echo "FAIL: a colour is missing from $art/species.txt"; exit 1 ;; esac
done

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$body" "$mouth" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; body="$4"; mouth="$5"; part="$6"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: sea-lion: $*"; cat "$work/app.log"; exit 1; }
# The placeholder's stool, body and head.
placeholder=a2845e,30b0c7,32ade6

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

capture() {
  [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ] || return 0
  python3 "$support/x11_tool.py" screenshot "${GLIMMETS_E2E_SCREENSHOT%.png}-$1.png" >/dev/null
}
# The creature's 104 x 80 panel as "x y width height" (y down).
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null |
    awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'
}
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) = 800 ]; }
# How many of the panel's pixels have one of the colours, the panel found and read at one moment.
pixels_of() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
in_its_art() { [ "$(pixels_of "$body")" -ge 1000 ] && [ "$(pixels_of "$placeholder")" = 0 ]; }

"$binary" --glimmet sea-lion > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet|could not be made|cannot make" && fail "the sea lion was not made"
wait_until 20 in_its_art || fail "the art is not on the screen (art $(pixels_of "$body"), placeholder $(pixels_of "$placeholder") pixels)"
capture idle
echo "OK: the sea lion sits on the floor in a 104 x 80 panel in its art"

if [ "$part" = watch ]; then
  # The watch: its head turns aside, which shows the mouth, then turns back. A scene is filmed from before
  # the click; a click the app took late on a busy machine is sent again.
  watched=""
  for attempt in 1 2 3; do
    python3 "$support/x11_tool.py" scene $pid 104 80 12 "$mouth" > "$work/scene" 2>&1 &
    scene=$!
    wait_until 20 eval '[ -s "$work/scene" ]' || fail "the scene did not start"
    read -r px py pw ph < <(panel) || fail "no panel to click"
    xdotool mousemove $((px + 52)) $((py + 50)) click 1
    xdotool mousemove 1270 10
    if wait $scene; then watched=yes; break; fi
    echo "no watch after click $attempt: $(tr '\n' ';' < "$work/scene")"
  done
  [ -n "$watched" ] || fail "a click did not make it watch"
  wait_until 10 eval '[ "$(pixels_of "$mouth")" = 0 ]' || fail "it does not turn back"
  wait_until 10 in_its_art || fail "it does not sit as before after the watch"
  on_the_floor || fail "the click moved it (panel $(panel))"
  echo "OK: a click makes it watch and turn back"
fi

if [ "$part" = throw ]; then
  # Lifted 400 points by a drag that pauses before the release, it falls from there. The app's windows are
  # filmed for 20 s from before the drag (a film that does not stop while the sea lion waits for a slow
  # drag to begin), so that no bounce, however short, goes unseen.
  read -r bx by bw bh < <(panel)
  x=$((bx + bw / 2)); y=$((by + bh / 2))
  python3 "$support/x11_tool.py" watch $pid 20 > "$work/film" &
  film=$!
  wait_until 30 eval '[ -s "$work/film" ]' || fail "the film did not start"
  xdotool mousemove $x $y sleep 0.1 mousedown 1 mousemove $x $((y - 10)) sleep 0.05 mousemove $x $((y - 200)) \
    sleep 0.05 mousemove $x $((y - 400)) sleep 0.3 mouseup 1
  xdotool mousemove 1270 10
  filmed() { ! kill -0 $film 2>/dev/null; }
  wait_until 40 filmed || fail "the film did not end"
  # The sea lion's panel on each filmed line, then each bottom edge: lifted, down at the floor, up again well
  # off it (a bounce), at rest on it. A look every few frames may just miss the touch-down itself (more so
  # on a busy machine, where looks are further apart), so "at the floor" is within 20 points.
  tr ';' '\n' < "$work/film" | awk '$3 == 104 && $4 == 80' > "$work/bounces"
  verdict=$(awk '{ bottom = $2 + $4 }
    bottom < 500 { lifted = 1 }
    lifted && !landed && bottom >= 780 { landed = 1; next }
    landed && bottom < 760 { bounced = 1 }
    bounced && bottom == 800 { rested = 1 }
    END { print (lifted ? "lifted" : "not-lifted"), (landed ? "landed" : "not-landed"), (bounced ? "bounced" : "not-bounced"), (rested ? "rested" : "not-rested") }' "$work/bounces")
  [ "$verdict" = "lifted landed bounced rested" ] || fail "the throw: $verdict: $(tr '\n' ';' < "$work/bounces")"
  still_at=$(panel)
  same_place() { [ "$(panel)" = "$still_at" ]; }
  on_the_floor && holds_for 1000 same_place || fail "it did not come to rest on the floor (panel $(panel))"
  wait_until 10 in_its_art || fail "it does not sit in its art after landing"
  capture landed
  echo "OK: thrown, the sea lion bounces off the floor and rests on it"
fi
stop_app $pid sea-lion || fail "no clean stop"
SCRIPT
