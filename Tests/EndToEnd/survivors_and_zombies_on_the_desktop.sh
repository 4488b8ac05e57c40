#!/usr/bin/env bash
# The scout, the scrapper, the shambler and the rusher on a virtual X display with a compositor (their
# panels are translucent), with unpublished species shown and ground gravity on. Each, started with
# --glimmet <id>, stands on the floor in a 104 x 80 panel in its art's colours and patrols along it.
# "Alternate Look" from the scout's context menu redraws it in its other look and leaves "alternate" in the
# preferences, and the scout comes back in that look after a relaunch. Then the kit's case shows the
# scout's speech bubble mapped directly above it during its lookout. Set GLIMMETS_E2E_SCREENSHOT to a
# path: the screen captures are kept there with the species' id (and -alternate) before the .png.
# Usage: survivors_and_zombies_on_the_desktop.sh <app binary> [scout|scrapper-shambler|rusher]: the scout
# (the default), the scrapper and the shambler, or the rusher and the kit's case;
# survivors_and_zombies_scrapper_shambler.sh and survivors_and_zombies_rusher.sh run the other two parts,
# so that the three run side by side.
set -u
binary="$1"
part="${2:-scout}"
case "$part" in
  scout) species="survivor-scout" ;;
  scrapper-shambler) species="survivor-scrapper zombie-shambler" ;;
  rusher) species="zombie-rusher" ;;
  *) echo "unknown part '$part'"; exit 2 ;;
esac
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for id in $species; do
  [ -f "$art/$id/species.txt" ] || { echo "missing $art/$id/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" "$species" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; species="$5"; keep="$6"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
# One look's colours ("rrggbb,…") from the palette lines of Art/<id>/species.txt marked with it.
look_colours() { sed -nE "s/^\s+\S #([0-9a-fA-F]{6}) .*\($2\).*/\1/p" "$art/$1/species.txt" | paste -sd, -; }
# How many of the panel's pixels have one of the colours, the panel found and read at one moment.
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 80 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
shows_only() { shows "$1" "$2" && [ "$(pixels_of "$3")" -le 20 ]; }
start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no 104 x 80 panel on the floor"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}

# --- Each of the four on the floor in its art, patrolling ------------------------------------------------
for id in $species; do
  start "$id"
  original=$(look_colours "$id" original)
  alternate=$(look_colours "$id" alternate)
  wait_until 15 shows_only "$original" 500 "$alternate" \
    || fail "$id: its art is not on the screen ($(pixels_of "$original") pixels, $(pixels_of "$alternate") of the other look)"
  capture "$id"
  standing=$(panel_x)
  moved_on_floor() { local x; x=$(panel_x) && [ "$x" != "$standing" ] && on_floor; }
  wait_until 40 moved_on_floor || fail "$id did not patrol along the floor (panel $(panel))"
  echo "OK: $id stands on the floor in its art and patrols"
  [ "$id" = survivor-scout ] || { stop_app $pid "$id" || fail "$id: no clean stop"; continue; }

  # "Alternate Look" leads its menu while photo mode and pose inspection are off. A menu opened soon after
  # launch may take its keys late, so the sequence is tried again until the drawing changes. Clicks fall
  # through where the panel is transparent: the right-click waits for the scout to stand and aims at its
  # jacket, left of the middle when it faces right and right of it when it faces left, in turn.
  standing_still() { local a b; a=$(panel_x) && sleep 0.3 && b=$(panel_x) && [ "$a" = "$b" ]; }
  control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
  wait_until 20 control_centre_up || fail "the control centre never opened"
  base=$(normal_window_count $pid)
  switched=""
  for attempt in 1 2 3 4 5 6; do
    if shows_only "$alternate" 500 "$original"; then switched=yes; break; fi
    if x11 keyboard-grabbed; then xdotool key Escape; x11 await $pid 3 "menus<=$base"; fi
    wait_until 30 standing_still || fail "$id never stood still"
    p=($(panel)) || fail "no $id panel"
    xdotool mousemove $((p[0] + (attempt % 2 ? 44 : 60))) $((p[1] + 34)) click 3
    x11 await $pid 5 "menus>=$((base + 1))" keyboard || continue
    xdotool key Down Return
    x11 await $pid 5 "menus<=$base" || xdotool key Escape
    wait_until 3 shows_only "$alternate" 500 "$original" && { switched=yes; break; }
  done
  [ -n "$switched" ] || fail "\"Alternate Look\" did not redraw $id in its other look ($(pixels_of "$alternate") pixels)"
  capture "$id-alternate"
  stored() { grep -q "\"desktopglimmets.appearance.$id\": *\"alternate\"" "$prefs"; }
  wait_until 10 stored || fail "\"alternate\" was not stored for $id: $(cat "$prefs")"
  echo "OK: \"Alternate Look\" redraws $id in its other look and stores it"
  stop_app $pid "$id" || fail "$id: no clean stop"
  stored || fail "the stored look was lost at quit: $(cat "$prefs")"

  start "$id"
  wait_until 15 shows_only "$alternate" 500 "$original" || fail "$id came back in its original look after a relaunch"
  echo "OK: $id keeps its other look after a relaunch"
  stop_app $pid "$id" || fail "$id: no clean stop"
done
SCRIPT

[ "$part" = rusher ] || exit 0
# The scout's bubble during its lookout, with the kit's injected draws.
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'SurvivorZombieEndToEndX11.*'
