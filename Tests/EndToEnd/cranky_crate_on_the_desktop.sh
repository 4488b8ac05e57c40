#!/usr/bin/env bash
# The Cranky Crate on a virtual X display with a compositor (its panel is translucent), started with
# --glimmet cranky-crate-raccoon: a 104 x 80 panel in its art's colours. A click elsewhere on the crate
# changes nothing; a click on the switch brings the raccoon out within 0.5 s (its picture changes); five
# answered presses make it angry (its anger mark shows). Set GLIMMETS_E2E_SCREENSHOT to a path: the
# screen is kept there with -closed, -out and -angry before the .png.
set -u
binary="$1"
for tool in xdotool xprop xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/cranky-crate-raccoon/species.txt" ] || { echo "missing $art/cranky-crate-raccoon/species.txt"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$support/virtual_display" bash -s "$binary" "$work" "$support" "$art" "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
colour() { sed -nE "s/^\s+\S #([0-9a-f]{6}) $1\$/\1/p" "$art/cranky-crate-raccoon/species.txt"; }
anger=$(colour "anger mark")
[ -n "$anger" ] || fail "no anger mark colour in the crate's palette"

# The control centre opens over the bottom of the screen: closed, so that it takes no click meant for the crate.
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
control_centre_gone() { [ "$(normal_window_count $pid)" = 0 ]; }
close_control_centre() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && x11 close "$w"
  done
}

"$binary" --glimmet cranky-crate-raccoon > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 panel >/dev/null || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel"; }
log_has "$work/app.log" "unknown Glimmet|could not be made" && fail "cranky-crate-raccoon was not made"
wait_until 20 control_centre_up || fail "the control centre never opened"
close_control_centre
wait_until 5 control_centre_gone || fail "the control centre did not close"
colours=$(art_colours "$art/cranky-crate-raccoon/species.txt")
wait_until 15 shows "$colours" 1500 || fail "the crate's art is not on the screen ($(pixels_of "$colours") pixels)"
p=($(panel))
picture() { x11 digest "${p[@]}"; }
same_picture() { [ "$(picture)" = "$1" ]; }
closed=$(picture)
holds_for 1000 same_picture "$closed" || fail "the closed crate's picture does not hold still"
capture closed
echo "OK: the crate stands in a 104 x 80 panel in its art"

# A click on the crate's front (off the switch) changes nothing.
xdotool mousemove $((p[0] + 30)) $((p[1] + 70)) click 1
holds_for 1500 same_picture "$closed" || fail "a click off the switch changed the crate's picture"
[ "$(panel)" = "${p[*]}" ] || fail "a click off the switch moved the crate ($(panel) against ${p[*]})"
echo "OK: a click off the switch changes nothing"

# The switch, on the right of the picture: the raccoon comes out, seen from before the click. The press
# lands on the switch's base (a click on a transparent pixel would fall through to the desktop).
press_switch() { xdotool mousemove $((p[0] + 84)) $((p[1] + 41)) click 1; }
x11 digest-times "${p[@]}" 3000 > "$work/out" &
recorder=$!
wait_until 20 eval '[ -s "$work/out" ]' || fail "the picture recorder did not start"
clicked=$(now_ms)
press_switch
wait_until 15 eval '! kill -0 $recorder 2>/dev/null' || fail "the picture recorder did not end"
first=$(awk -v after=$clicked 'NR > 1 && $1 >= after { print $1 - after; exit }' "$work/out")
[ -n "$first" ] || fail "a click on the switch did not change the crate's picture: $(cat "$work/out")"
[ "$first" -le 500 ] || fail "the raccoon came out $first ms after the click, not within 500"
capture out
echo "OK: a click on the switch brings the raccoon out ($first ms)"

# Four more presses, each once the crate has rested again (its closed picture, held past the retreat):
# the fifth answer is the furious one, with the anger mark.
rested() { same_picture "$closed" && holds_for 1200 same_picture "$closed"; }
for press in 2 3 4 5; do
  wait_until 20 rested || fail "the crate did not rest again before press $press"
  press_switch
done
wait_until 6 shows "$anger" 6 || fail "five answered presses did not make the raccoon angry"
capture angry
echo "OK: five answered presses make the raccoon angry"
wait_until 20 rested || fail "the crate did not rest after its furious answer"
stop_app $pid cranky-crate-raccoon || fail "no clean stop"
SCRIPT
