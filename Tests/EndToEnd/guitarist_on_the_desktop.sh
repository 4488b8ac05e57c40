#!/usr/bin/env bash
# The Guitarist on a virtual X display with a compositor (its panel is translucent). With hidden species
# shown and the Guitarist chosen as the first creature by its environment switch, he comes first: a
# 104 x 80 panel on the floor in his art's colours, and he walks along it. "Headbang" from his menu makes
# his picture alternate while he stands, and the intensity slider (a 196 x 64 window) opens at once,
# centred above him where he has walked to; it closes when the pointer leaves him and opens again above
# him when the pointer comes back over him. Started again with a copy of the resource bundle that lacks
# one of his layers ("guitarist-light-red"), he is the grey figure with purple spikes instead. Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures
# are kept there with -art, -headbang and -figure before the .png.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/guitarist/species.txt" ] || { echo "missing $art/guitarist/species.txt"; exit 1; }
bundles=""
for candidate in "$(dirname "$binary")/Resources" "$(dirname "$(dirname "$binary")")/Resources"; do
  [ -d "$candidate" ] && { bundles="$(cd "$candidate" && pwd)"; break; }
done
[ -n "$bundles" ] || { echo "no resource bundles beside $binary"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

# The bundles again, as links, without the red string light.
lacking="$work/resources"
cp -rs "$bundles" "$lacking"
removed=$(find "$lacking" -name 'guitarist-light-red.png' -print -delete | wc -l)
[ "$removed" -ge 1 ] || { echo "the bundle holds no guitarist-light-red.png"; exit 1; }

export GLIMMETS_SHOW_UNPUBLISHED=1 GLIMMETS_GUITARIST_FOUNDATION_DEMO=1
"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" "$lacking" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; lacking="$5"; keep="$6"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
slider() { x11 windows $pid 2>/dev/null | awk '$3 == 196 && $4 == 64 { found = 1 } END { exit !found }'; }
slider_geometry() { x11 windows $pid 2>/dev/null | awk '$3 == 196 && $4 == 64 { print; exit }'; }
# The slider is centred over him and just above his head, where he stands now (he has walked since his
# panel was first shown).
above_him() {
  local p s dx
  p=($(panel)) && s=($(slider_geometry)) || return 1
  dx=$(( s[0] + 98 - p[0] - 52 ))
  [ "${dx#-}" -le 2 ] && [ $((s[1] + 64)) -le "${p[1]}" ] && [ $((s[1] + 64)) -ge $((p[1] - 10)) ]
}
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
art_colours=$(art_colours "$art/guitarist/species.txt")
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
# The foundation figure's purple (0.47, 0.16, 0.72), give or take one step of rounding.
purple_pixels() {
  x11 window-colours $pid 104 80 2>/dev/null | tail -n +2 | grep -iE '^(77|78|79)(28|29|2a)(b7|b8|b9) ' |
    awk '{ n += $2 } END { print n + 0 }'
}
start() {
  "$binary" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 30 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
}

# --- First: the Guitarist in his art, walking ------------------------------------------------------------
start
wait_until 15 shows "$art_colours" 800 || fail "the Guitarist's art is not on the screen ($(pixels_of "$art_colours") pixels)"
[ "$(purple_pixels)" -eq 0 ] || fail "the foundation figure shows although the art is there"
capture art
echo "OK: the Guitarist comes first, 104 x 80 on the floor in his art"
standing=$(panel_x)
moved_on_floor() { local x; x=$(panel_x) && [ "$x" != "$standing" ] && on_floor; }
wait_until 40 moved_on_floor || fail "the Guitarist did not walk along the floor (panel $(panel))"
echo "OK: he walks along the floor"

# --- "Headbang": the picture alternates while he stands, and the slider opens -----------------------------
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
base=$(normal_window_count $pid)
for attempt in 1 2 3 4 5; do
  slider && break
  if x11 keyboard-grabbed; then xdotool key Escape; x11 await $pid 3 "menus<=$base"; fi
  p=($(panel)) || fail "no Guitarist panel"
  xdotool mousemove $((p[0] + 52)) $((p[1] + 44)) click 3
  x11 await $pid 5 "menus>=$((base + 1))" keyboard || continue
  xdotool key Down Return
  x11 await $pid 5 "menus<=$base" || xdotool key Escape
  wait_until 3 slider && break
done
slider || fail "\"Headbang\" did not open the intensity slider"
wait_until 5 above_him || fail "the slider is not above him (slider $(slider_geometry), panel $(panel))"
echo "OK: \"Headbang\" opens the intensity slider at once, above him where he stands"

# Standing, his picture changes again and again (without headbang it holds 2.4 s per pose).
headbanging() {
  local p changes
  p=($(panel)) || return 1
  changes=$(x11 digest-times "${p[@]}" 1200 | wc -l) || return 1
  [ "$changes" -ge 3 ] && [ "$(panel)" = "${p[*]}" ]
}
wait_until 40 headbanging || fail "his picture does not alternate while he headbangs"
capture headbang
echo "OK: headbanging alternates his picture"

# The pointer leaves him: the slider closes; back over him: it opens again.
xdotool mousemove 5 5
wait_until 5 eval '! slider' || fail "the slider stayed open with the pointer away"
hover() { local p; p=($(panel)) || return 1; xdotool mousemove $((p[0] + 52)) $((p[1] + 40)); slider; }
wait_until 20 hover || fail "hovering over the headbanging Guitarist did not open the slider"
wait_until 5 above_him || fail "the slider opened again away from him (slider $(slider_geometry), panel $(panel))"
echo "OK: hovering opens the slider again, above him"
xdotool mousemove 5 5
stop_app $pid "guitarist" || fail "no clean stop"

# --- Without one of his layers: the grey figure with purple spikes ----------------------------------------
export GLIMMETS_RESOURCE_DIR="$lacking"
start
wait_until 15 eval '[ "$(purple_pixels)" -ge 20 ]' || fail "no purple spikes ($(purple_pixels) pixels)"
[ "$(pixels_of "$art_colours")" -lt 20 ] || fail "his art shows although a layer is missing"
capture figure
echo "OK: without guitarist-light-red he is the grey figure with purple spikes"
stop_app $pid "guitarist without a layer" || fail "no clean stop"
SCRIPT
