#!/usr/bin/env bash
# The Dragon on a virtual X display with a compositor (its panel is translucent). The app started with
# --glimmet dragon shows the egg in a 104 x 80 panel on the floor in its art's colours; three real clicks
# crack it, show the eyes and hatch the baby, each stage seen on the screen, and the achievements'
# progress file under $XDG_DATA_HOME then records "dragon.hatched". Then the kit's fire test
# (DragonFireEffectEndToEnd): a click-through flame window at its computed frame directly above the
# Dragon's panel, unmapped when dismissed. Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are
# kept there with -egg, -cracked, -eyes and -baby before the .png.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xcompmgr python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
art="$here/../../Art/dragon"
[ -f "$art/species.txt" ] || { echo "missing $art/species.txt"; exit 1; }
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# A palette colour by its name in species.txt.
colour() { sed -nE "s/^\s+\S #([0-9a-f]{6}) $1\$/\1/p" "$art/species.txt"; }
shell=$(colour shell),$(colour "shell light"),$(colour "shell shadow")
crack=$(colour crack)
eyes=$(colour "glowing eye")
baby=$(colour belly),$(colour "belly light"),$(colour scales)
for c in "$shell" "$crack" "$eyes" "$baby"; do
  case "$c" in ,*|*,|*,,*|"") echo "FAIL: a colour is missing from $art/species.txt"; exit 1 ;; esac
done

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "${GLIMMETS_E2E_SCREENSHOT:-}" \
  "$shell" "$crack" "$eyes" "$baby" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; keep="$4"; shell="$5"; crack="$6"; eyes="$7"; baby="$8"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: dragon: $*"; cat "$work/app.log"; exit 1; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
# How many of the panel's pixels have one of the colours, the panel found and read at one moment.
pixels_of() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
hides() { [ "$(pixels_of "$1")" -eq 0 ]; }
keep_screen() { [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; }
click_egg() { local p; p=($(panel)) || fail "no panel to click"; xdotool mousemove $((p[0] + 52)) $((p[1] + 62)) click 1 mousemove 1270 10; }

"$binary" --glimmet dragon > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "dragon is not in the catalogue"
wait_until 10 shows "$shell" 300 || fail "the egg's art is not on the screen ($(pixels_of "$shell") shell pixels)"
hides "$baby" || fail "a baby shows before any click"
keep_screen egg
echo "OK: the egg rests on the floor in its art's colours"

progress="$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json"
[ -f "$progress" ] && grep -q dragon.hatched "$progress" && fail "hatched before any click"
# Each click is sent once the stage before it shows, so no two clicks make a double click.
click_egg
wait_until 10 shows "$crack" 10 || fail "the first click did not crack the egg"
keep_screen cracked
click_egg
wait_until 10 shows "$eyes" 4 || fail "the second click did not show the eyes"
keep_screen eyes
click_egg
wait_until 10 shows "$baby" 300 || fail "the third click did not hatch the baby ($(pixels_of "$baby") pixels)"
keep_screen baby
echo "OK: three clicks crack the egg, show the eyes and hatch the baby"
recorded() { [ -f "$progress" ] && grep -q '"dragon.hatched"' "$progress"; }
wait_until 10 recorded || fail "progress.json does not record dragon.hatched"
echo "OK: progress.json records dragon.hatched"
stop_app $pid "dragon" || fail "no clean stop"
SCRIPT

exec bash "$here/support/kit_tests_on_virtual_display.sh" "$binary" 'DragonFireEffectEndToEnd.*'
