#!/usr/bin/env bash
# The Banana Tree on a virtual X display with a compositor (its panel is translucent). With ground gravity
# on, the app started with --glimmet banana-tree shows it in a 104 x 112 panel on the floor in its art's
# colours and none of its placeholder's. Pressed on its pot, it is picked up at once: 3 px of pointer travel
# move its panel 3 px. Dragged up and let go, it falls and stands on the floor again, where it stays.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there with -tree and -dragged before
# the .png.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/banana-tree/species.txt" ] || { echo "missing $art/banana-tree/species.txt"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
pid=""
fail() { echo "FAIL: $*"; cat "$work/app.log"; [ -z "$pid" ] || kill -KILL $pid 2>/dev/null; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The tree's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 112 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -eq $floor ]; }
panel_at() { local p; p=($(panel)) && [ "${p[0]} ${p[1]}" = "$1" ]; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
# How many of the panel's pixels have one of the colours ("rrggbb,…"), the panel found and read at one moment.
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 112 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }

"$binary" --glimmet banana-tree > "$work/app.log" 2>&1 &
pid=$!
wait_until 30 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 112 panel on the floor ($(panel))"; }
log_has "$work/app.log" "unknown Glimmet" && fail "the Banana Tree is not in the catalogue"

# Its art, and not the placeholder's green block and yellow oval.
tree_colours=$(art_colours "$art/banana-tree/species.txt")
wait_until 15 shows "$tree_colours" 1500 || fail "the Banana Tree's art is not on the screen ($(pixels_of "$tree_colours") pixels)"
placeholder=$(pixels_of "34c759,ffcc00")
[ "$placeholder" -lt 20 ] || fail "the placeholder shows ($placeholder pixels)"
capture tree
echo "OK: the Banana Tree stands on the floor in a 104 x 112 panel in its art"

# Pressed on its pot (clicks fall through its transparent corners), toward the middle of the screen: 3 px
# of travel move the panel 3 px at once, with no threshold to cross first.
read -r x y w h < <(panel)
px=$((x + 52)); py=$((y + 100))
dx=3; [ $x -lt 640 ] || dx=-3
xdotool mousemove $px $py sleep 0.1 mousedown 1 mousemove $((px + dx)) $py
wait_until 10 panel_at "$((x + dx)) $y" || { xdotool mouseup 1; fail "3 px of travel did not move the tree 3 px ($(panel))"; }
echo "OK: a press picks the tree up at once"

# Carried up 300 points and let go: it falls back to the floor and stays there.
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((px + dx)) $((py - 50 * step)) sleep 0.03
done
lifted() { local p; p=($(panel)) && [ $((p[1] + p[3])) -le $((floor - 250)) ]; }
wait_until 10 lifted || { xdotool mouseup 1; fail "the drag did not lift the tree ($(panel))"; }
capture dragged
xdotool sleep 0.2 mouseup 1 mousemove 5 5
wait_until 20 on_floor || fail "let go, the tree did not land on the floor ($(panel))"
still_at=$(panel)
same_place() { [ "$(panel)" = "$still_at" ]; }
holds_for 1500 same_place || fail "the tree did not stay where it landed ($(panel), was $still_at)"
echo "OK: let go in the air, the tree lands on the floor and stays"
stop_app $pid banana-tree || fail "no clean stop"
SCRIPT
