#!/usr/bin/env bash
# The Astronomer on a virtual X display with a compositor (its panel is translucent). Started with
# --glimmet astronomer (it is not yet listed, so unpublished species are shown), it stands by its telescope
# in a 220 x 100 panel on the floor, in its art's colours; over a few seconds its picture changes again and
# again (it strolls inside its panel, aligns, observes) while the panel stays where it is. Then the kit's
# Blue Giants band suite runs on a virtual display: the band is admitted once and shows the whale and the
# diver at their times. Set GLIMMETS_E2E_SCREENSHOT to a path to keep the screen capture there.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/astronomer/species.txt" ] || { echo "missing $art/astronomer/species.txt"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 220 && $4 == 100 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
pixels_of() {
  local c
  c=($(x11 window-count $pid 220 100 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }

GLIMMETS_SHOW_UNPUBLISHED=1 "$binary" --glimmet astronomer > "$work/app.log" 2>&1 &
pid=$!
wait_until 30 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 220 x 100 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "astronomer is not in the catalogue"
colours=$(art_colours "$art/astronomer/species.txt")
# The figure and the telescope cover about 1,000 of the panel's pixels in the felt art.
wait_until 20 shows "$colours" 500 || fail "the Astronomer's art is not on the screen ($(pixels_of "$colours") pixels, panel $(panel))"
[ -z "$keep" ] || x11 screenshot "$keep" >/dev/null
echo "OK: the Astronomer stands by its telescope on the floor in its art"

# Its own life: over 6 s the picture changes again and again (a stroll, the loops at 4 frames a second)
# while the panel stays put; an idle pause shows one blink at most, so the look is repeated until it lives.
lives_in_place() {
  local p changes
  p=($(panel)) || return 1
  changes=$(x11 digest-times "${p[@]}" 6000 | wc -l) || return 1
  [ "$changes" -ge 5 ] && [ "$(panel)" = "${p[*]}" ]
}
wait_until 60 lives_in_place || fail "the Astronomer's picture did not change in place (panel $(panel))"
echo "OK: the Astronomer moves about its telescope while its panel stays put"
stop_app $pid "astronomer" || fail "no clean stop"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'BlueGiantsBandX11.*'
