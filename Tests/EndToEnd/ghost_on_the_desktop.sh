#!/usr/bin/env bash
# The Ghost on a virtual X display with a compositor (its panel is translucent), with unpublished species
# shown and ground gravity on. Started with --glimmet ghost it hovers in a 104 x 128 panel in its sheet's
# colours and drifts along without a press. A click lifts the sheet: the skeleton shows at once, and the
# sheet is back on after about five seconds. "Alternate Look" from its context menu redraws it as the felt
# puppet and leaves "alternate" in the preferences, and the Ghost comes back felt after a relaunch. Set
# GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there (-sheet, -skeleton, -felt).
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
[ -f "$art/ghost/species.txt" ] || { echo "missing $art/ghost/species.txt"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

exec "$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The Ghost's panel as "x y width height".
panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 128 { print; found = 1; exit } END { exit !found }'; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
# One part's colours ("rrggbb,…") from the palette lines of Art/ghost/species.txt marked with it.
colours_of() { sed -nE "s/^\s+\S #([0-9a-fA-F]{6}) .*\($1\).*/\1/p" "$art/ghost/species.txt" | paste -sd, -; }
sheet=$(colours_of sheet)
skeleton=$(colours_of skeleton)
felt=$(colours_of felt)
# How many of the panel's pixels have one of the colours, the panel found and read at one moment.
pixels_of() {
  local c
  c=($(x11 window-count $pid 104 128 "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
shows_only() { shows "$1" "$2" && [ "$(pixels_of "$3")" -le 20 ]; }
start() {
  "$binary" --glimmet ghost > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 panel || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 128 panel"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "the ghost is not in the catalogue"
}

# --- Hovering in its sheet and drifting on its own -------------------------------------------------------
start
wait_until 15 shows_only "$sheet" 1000 "$skeleton" \
  || fail "its sheet is not on the screen ($(pixels_of "$sheet") pixels, $(pixels_of "$skeleton") of bone)"
capture sheet
first=$(panel_x)
drifted() { local x; x=$(panel_x) && [ "$x" != "$first" ]; }
wait_until 40 drifted || fail "the Ghost did not drift without a press (panel $(panel))"
echo "OK: the Ghost hovers in its sheet and drifts"

# --- A click lifts the sheet; it comes back down -----------------------------------------------------------
# The skeleton is watched from before the click, so that its first frame is seen however short the look.
# The click aims at the body's middle (the panel's lower 80 points); it is tried again if it fell through.
revealed=""
for attempt in 1 2 3 4; do
  x11 await-count $pid 104 128 "$skeleton" 40 5 > "$work/await" 2>&1 &
  watcher=$!
  wait_until 5 grep -q looking "$work/await" || { kill $watcher 2>/dev/null; continue; }
  p=($(panel)) || fail "no Ghost panel"
  clicked=$(now_ms)
  xdotool mousemove $((p[0] + 52)) $((p[1] + 88)) click 1 mousemove 1270 10
  if wait $watcher; then seen=$(now_ms); revealed=yes; break; fi
  # A busy machine may let the watcher miss the first frames of a look this click did start: then it is not
  # clicked again, which would time the sheet's return from the second click.
  if shows "$skeleton" 40; then seen=$(now_ms); revealed=yes; break; fi
done
[ -n "$revealed" ] || fail "a click did not show the skeleton ($(pixels_of "$skeleton") pixels of bone)"
wait_until 5 shows "$skeleton" 400 || fail "the skeleton never stood bare ($(pixels_of "$skeleton") pixels)"
capture skeleton
echo "OK: a click shows the skeleton ($((seen - clicked)) ms after the click)"
wait_until 20 shows_only "$sheet" 1000 "$skeleton" \
  || fail "the sheet did not come back ($(pixels_of "$sheet") pixels, $(pixels_of "$skeleton") of bone)"
back=$(now_ms)
[ $((back - clicked)) -ge 4000 ] || fail "the sheet came back after only $((back - clicked)) ms"
echo "OK: the sheet is back on $((back - clicked)) ms after the click"

# --- "Alternate Look": the felt puppet, kept across a relaunch ------------------------------------------
# "Alternate Look" leads its menu while photo mode and pose inspection are off. A menu opened soon after
# launch may take its keys late, so the sequence is tried again until the drawing changes.
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
base=$(normal_window_count $pid)
switched=""
for attempt in 1 2 3 4 5 6; do
  if shows_only "$felt" 1000 "$sheet"; then switched=yes; break; fi
  if x11 keyboard-grabbed; then xdotool key Escape; x11 await $pid 3 "menus<=$base"; fi
  p=($(panel)) || fail "no Ghost panel"
  xdotool mousemove $((p[0] + 52)) $((p[1] + 88 - attempt % 2 * 10)) click 3
  x11 await $pid 5 "menus>=$((base + 1))" keyboard || continue
  xdotool key Down Return
  x11 await $pid 5 "menus<=$base" || xdotool key Escape
  wait_until 3 shows_only "$felt" 1000 "$sheet" && { switched=yes; break; }
done
[ -n "$switched" ] || fail "\"Alternate Look\" did not redraw the Ghost felt ($(pixels_of "$felt") pixels)"
capture felt
stored() { grep -q '"desktopglimmets.appearance.ghost": *"alternate"' "$prefs"; }
wait_until 10 stored || fail "\"alternate\" was not stored for the Ghost: $(cat "$prefs")"
echo "OK: \"Alternate Look\" redraws the Ghost as the felt puppet and stores it"
stop_app $pid ghost || fail "no clean stop"
stored || fail "the stored look was lost at quit: $(cat "$prefs")"

start
wait_until 15 shows_only "$felt" 1000 "$sheet" || fail "the Ghost came back in its sheet after a relaunch"
echo "OK: the Ghost keeps its felt look after a relaunch"
stop_app $pid ghost || fail "no clean stop"
SCRIPT
