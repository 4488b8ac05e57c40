#!/usr/bin/env bash
# The Monkey on a virtual X display with a compositor (its panel is translucent). Started with --glimmet
# monkey, a lone 104 x 80 panel stands on the floor in the Monkey's art colours, none of its placeholder's
# brown; a drag on it throws it up and it lands on the floor again. Then the kit's hunt case with the
# application's roster (MonkeyHuntEndToEnd): a real Monkey host walks to a tree, picks, climbs to its perch
# and eats, and a click drops the banana and shows the click-through "My Buhnana!" window beside it.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen is kept there while the Monkey stands.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xcompmgr Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
art="$here/../../Art/monkey/species.txt"
[ -f "$art" ] || { echo "missing $art"; exit 1; }
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: monkey: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The Monkey's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_the_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -eq $floor ]; }
alone() { [ "$(x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80' | wc -l)" = 1 ]; }
# Pixels of the art's colours and of the placeholder's brown (a2845e), read at one moment.
colour_counts() {
  local a b
  a=($(x11 window-count $pid 104 80 "$(art_colours "$art")" 2>/dev/null)) || return 1
  b=($(x11 window-count $pid 104 80 "a2845e" 2>/dev/null)) || return 1
  echo "${a[4]} ${b[4]}"
}
art_on_screen() { local c; c=($(colour_counts)) && [ "${c[0]}" -gt 800 ] && [ "${c[1]}" = 0 ]; }

"$binary" --glimmet monkey > "$work/app.log" 2>&1 &
pid=$!
wait_until 30 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor ($(panel))"; }
log_has "$work/app.log" "unknown Glimmet|cannot make monkey|monkey could not be made" && fail "the Monkey was not made"
alone || fail "not alone: $(x11 windows $pid | tr '\n' ';')"
wait_until 30 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts))"
[ -z "$keep" ] || x11 screenshot "$keep" >/dev/null
echo "OK: the Monkey stands alone on the floor in a 104 x 80 panel in its art"

# A throw: a drag up and to the side from its middle; the flight is watched from before the drag.
p=($(panel))
bx=$((p[0] + 52)); by=$((p[1] + 50))
x11 watch $pid 12 > "$work/flight" &
wait_until 30 eval '[ -s "$work/flight" ]' || fail "the window watch did not start"
xdotool mousemove $bx $by sleep 0.1 mousedown 1 \
  mousemove $((bx + 10)) $((by - 10)) sleep 0.03 mousemove $((bx + 40)) $((by - 60)) sleep 0.03 \
  mousemove $((bx + 80)) $((by - 140)) sleep 0.03 mousemove $((bx + 120)) $((by - 220)) sleep 0.03 mouseup 1
xdotool mousemove 5 5
lifted() {
  awk '{ n = split($0, e, ";"); for (i = 1; i <= n; i++) { split(e[i], v, " "); if (v[3] == 104 && v[4] == 80 && v[2] + v[4] < 700) found = 1 } }
       END { exit !found }' "$work/flight"
}
wait_until 20 lifted || fail "the drag did not lift the Monkey ($(head -c 400 "$work/flight"))"
wait_until 20 on_the_floor || fail "the thrown Monkey did not land on the floor ($(panel))"
wait_until 10 art_on_screen || fail "the art is not on the screen after the landing ($(colour_counts))"
echo "OK: thrown, the Monkey lands on the floor again"
stop_app $pid "monkey" || fail "no clean stop"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'MonkeyHuntEndToEnd.*'
