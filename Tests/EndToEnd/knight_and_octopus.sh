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
guide_off_at_launch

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
# then patrols on. Both are short on a busy machine, so they are watched from before the click: the
# swoosh by one long look, his places by a watch whose lines are stamped (milliseconds) as they come.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
python3 "$support/x11_tool.py" watch $pid 60 | while read -r line; do echo "$(now_ms) $line"; done > "$work/places" &
python3 "$support/x11_tool.py" await-count $pid 104 80 bde9ff 40 20 > "$work/slash" &
slash=$!
looking() { grep -q looking "$work/slash" && [ -s "$work/places" ]; }
wait_until 20 looking || fail "the watches did not start"
p=($(panel))
clicked=$(now_ms)
xdotool mousemove $((p[0] + 52)) $((p[1] + 52)) click 1 mousemove 1270 10
wait $slash || fail "no slash after the click (panel $(panel))"
[ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "${keep%.png}-slash.png" >/dev/null
# After the click, a pause of 1.5 s or more between two changes of his panel's place (other windows, a
# tooltip say, do not count): he stood still, then moved on.
stood_and_moved_on() {
  awk -v from="$clicked" '
    BEGIN { last = from }
    {
      stamp = $1; sub(/^[0-9]+ /, ""); n = split($0, entries, ";"); place = ""
      for (i = 1; i <= n; i++) if (entries[i] ~ / 104 80$/) { place = entries[i]; break }
      if (place == "" || place == seen) next
      seen = place
      if (stamp >= from) { if (stamp - last >= 1500) found = 1; last = stamp }
    }
    END { exit !found }' "$work/places"
}
wait_until 45 stood_and_moved_on || fail "the Knight did not stand still for his slash and victory, then patrol on (panel $(panel))"
echo "OK: a click stops the Knight for the slash and the victory, and he patrols on"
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
