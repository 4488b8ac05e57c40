#!/usr/bin/env bash
# The Pirate and the Rooster on a virtual X display with a compositor (their panels are translucent). With
# ground gravity on, the app started with --glimmet pirate shows him in a 104 x 80 panel on the floor in
# his art's colours; he swaggers along the floor, and a real click on him mid-swagger stops him for his
# flourish and the idle after it. Started with --glimmet rooster, the Rooster stands on the floor in its
# art's colours; "Run in place" from its context menu keeps its panel in one place while its picture
# changes frame after frame. Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there
# with -pirate, -flourish, -rooster and -running before the .png.
# Usage: pirate_and_rooster_on_the_desktop.sh <app binary> [pirate|rooster]: the Pirate (the default) or the
# Rooster; rooster_on_the_desktop.sh runs the second, so that the two run side by side.
set -u
binary="$1"
part="${2:-pirate}"
case "$part" in pirate|rooster) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for species in pirate rooster; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"; part="$6"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
# How many of the panel's pixels have one of the colours ("rrggbb,…"), the panel found and read at one moment.
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no 104 x 80 panel on the floor"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}

if [ "$part" = pirate ]; then
# --- The Pirate: his art on the floor, a swagger along it, and a click's flourish ----------------------
start pirate
pirate_colours=$(art_colours "$art/pirate/species.txt")
wait_until 10 shows "$pirate_colours" 1200 || fail "the Pirate's art is not on the screen ($(pixels_of "$pirate_colours") pixels)"
capture pirate
echo "OK: the Pirate stands on the floor in his art"

# Swaggering: his panel moves between two looks a third of a second apart, still on the floor.
swaggering() {
  local a b
  a=$(panel_x) || return 1
  sleep 0.3
  b=$(panel_x) || return 1
  [ "$a" != "$b" ] && on_floor
}
standing=$(panel_x)
moved_on_floor() { local x; x=$(panel_x) && [ "$x" != "$standing" ] && on_floor; }
wait_until 30 moved_on_floor || fail "the Pirate did not swagger along the floor (panel $(panel))"
echo "OK: the Pirate swaggers along the floor"

# A click on his coat while he swaggers: the flourish and the idle after it hold him in place for
# seconds. Clicks fall through where the panel is transparent, so the click aims at his middle and is
# tried again, mid-swagger, should it have missed (he walks on then).
stays_at() { local x; x=$(panel_x) && [ "$x" = "$1" ]; }
standing_still() { ! swaggering; }
flourished=""
for attempt in 1 2 3 4 5 6; do
  wait_until 40 swaggering || fail "the Pirate did not swagger again (panel $(panel))"
  p=($(panel)) || fail "no Pirate panel"
  xdotool mousemove $((p[0] + 52)) $((p[1] + 44)) click 1 mousemove 1270 10
  # From the click on he stands for the flourish (0.45 s) and the idle after it (2 s or more).
  wait_until 3 standing_still || continue
  x=$(panel_x) || fail "no Pirate panel"
  if holds_for 1500 stays_at "$x"; then flourished=yes; break; fi
done
[ -n "$flourished" ] || fail "a click never stopped the Pirate for his flourish (panel $(panel))"
capture flourish
echo "OK: a click on the swaggering Pirate stops him for his flourish"
stop_app $pid "pirate" || fail "no clean stop"
fi

if [ "$part" = rooster ]; then
# --- The Rooster: its art on the floor, then "Run in place" ---------------------------------------------
start rooster
rooster_colours=$(art_colours "$art/rooster/species.txt")
wait_until 10 shows "$rooster_colours" 1200 || fail "the Rooster's art is not on the screen ($(pixels_of "$rooster_colours") pixels)"
capture rooster
echo "OK: the Rooster stands on the floor in its art"

# Running in place: over 2.5 s its panel stays where it was while its picture changes again and again
# (one watching process counts the changes; standing or blinking changes it once or twice at most).
running_in_place() {
  local p changes
  p=($(panel)) || return 1
  changes=$(x11 digest-times "${p[@]}" 2500 | wc -l) || return 1
  [ "$changes" -ge 6 ] && [ "$(panel)" = "${p[*]}" ]
}
# "Run in place" is the menu's first item. A menu opened soon after launch may take its keys late, so
# the sequence is tried again (after closing a menu left open) until the rooster runs; it is looked at
# first every time, since choosing the item again would turn the mode off.
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
base=$(normal_window_count $pid)
ran=""
for attempt in 1 2 3 4 5; do
  if running_in_place; then ran=yes; break; fi
  if x11 keyboard-grabbed; then xdotool key Escape; x11 await $pid 3 "menus<=$base"; fi
  p=($(panel)) || fail "no Rooster panel"
  xdotool mousemove $((p[0] + 46)) $((p[1] + 48)) click 3
  x11 await $pid 5 "menus>=$((base + 1))" keyboard || continue
  xdotool key Down Return
  x11 await $pid 5 "menus<=$base" || xdotool key Escape
done
[ -n "$ran" ] || running_in_place || fail "\"Run in place\" did not set the Rooster running in place (panel $(panel))"
capture running
echo "OK: \"Run in place\" keeps the Rooster in place while its picture runs frame after frame"
stop_app $pid "rooster" || fail "no clean stop"
fi
SCRIPT

