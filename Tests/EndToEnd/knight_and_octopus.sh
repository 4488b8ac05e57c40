#!/usr/bin/env bash
# The Knight and the Octopus on a virtual X display with a compositor (their panels are translucent). The
# app started with --glimmet knight shows him in a 104 x 80 panel on the floor in his art's colours; he
# patrols, and a real click on him mid-patrol stops him for the slash (its swoosh on screen) and the
# victory pose, after which he patrols on. Started with --glimmet octopus, the Octopus stands on the floor
# in its art's colours and scoots off toward a waypoint. Set GLIMMETS_E2E_SCREENSHOT to a path: the screen
# captures are kept there with -knight, -slash and -octopus before the .png.
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for species in knight octopus; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
moved_from() { local x; x=$(panel_x) && [ "$x" != "$1" ] && on_floor; }
stays_at() { local x; x=$(panel_x) && [ "$x" = "$1" ]; }
# How many of the panel's pixels have one of the colours ("rrggbb,…"), the panel found and read at one
# moment; the screen is kept as "$keep" with the given suffix.
pixels_of() {
  if [ -n "$keep" ]; then python3 "$support/x11_tool.py" screenshot "${keep%.png}-$2.png" >/dev/null; fi
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1" "$2")" -ge "$3" ]; }
start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no 104 x 80 panel on the floor"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}

# The Knight: his art on the floor, then a patrol.
start knight
knight_colours=$(art_colours "$art/knight/species.txt")
wait_until 5 shows "$knight_colours" knight 1200 || fail "the Knight's art is not on the screen ($(pixels_of "$knight_colours" knight) pixels)"
echo "OK: the Knight stands on the floor in his art"
standing=$(panel_x)
wait_until 20 moved_from "$standing" || fail "the Knight did not patrol (panel $(panel))"
echo "OK: the Knight patrols"

# A click on his body mid-patrol: the slash's swoosh shows, he stands still through it and his victory,
# then patrols on.
# The slash is short: its swoosh is looked for from before the click.
python3 "$support/x11_tool.py" await-count $pid 104 80 bde9ff 40 20 > "$work/slash" &
slash=$!
looking() { grep -q looking "$work/slash"; }
wait_until 20 looking || fail "the swoosh watch did not start"
p=($(panel))
xdotool mousemove $((p[0] + 52)) $((p[1] + 52)) click 1
wait $slash || fail "no slash after the click (panel $(panel))"
[ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "${keep%.png}-slash.png" >/dev/null
stopped=$(panel_x)
holds_for 1500 stays_at "$stopped" || fail "the Knight did not stand still for his slash and victory (panel $(panel))"
echo "OK: a click stops the Knight for the slash and the victory"
wait_until 15 moved_from "$stopped" || fail "the Knight did not patrol on after his victory (panel $(panel))"
echo "OK: the Knight patrols on"
stop_app $pid "knight" || fail "no clean stop"

# The Octopus: its art on the floor, then a scoot along it.
start octopus
octopus_colours=$(art_colours "$art/octopus/species.txt")
wait_until 5 shows "$octopus_colours" octopus 1200 || fail "the Octopus's art is not on the screen ($(pixels_of "$octopus_colours" octopus) pixels)"
echo "OK: the Octopus stands on the floor in its art"
# Ground gravity is off by default: its waypoints may lie anywhere on the screen, not only on the floor.
resting=$(panel)
left() { local p; p=$(panel) && [ "$p" != "$resting" ]; }
wait_until 30 left || fail "the Octopus did not scoot (panel $(panel))"
echo "OK: the Octopus scoots"
stop_app $pid "octopus" || fail "no clean stop"
SCRIPT
