#!/usr/bin/env bash
# Bobbleheads on a virtual X display, the real app launched by name: the Ruzara bobblehead stands on the
# floor in its layered art, a drag on its body throws it and it lands again, "Click track" from its menu
# is stored under its key, and with unpublished species shown the hula dancer and the Vaziver
# bobblehead appear in their art. The panel is the 236 x 228 design at the desk toys' default user scale
# of 2 (472 x 456), scaled by the species' shared height so that its figure stands as tall as the
# reference toy's: near that size, never far from it. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep
# the screen with the Ruzara bobblehead.
set -u
binary="$1"
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../../Art" && pwd)"
for tool in xdotool xprop; do command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }; done
source "$support/app_on_virtual_display.sh"
fresh_home

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; source "$support/app_on_virtual_display.sh"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; for f in "$work"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

start() {
  local name="$1"; shift
  "$binary" "$@" > "$work/$name.log" 2>&1 &
  pid=$!
  wait_until 20 log_has "$work/$name.log" "status item" || fail "$name: the launch never reached the status item"
}
stop() { stop_app $pid "$1" || fail "$1: no clean stop"; }

# The toy's panel: "id x y width height" (y down) of the first visible window of the design's
# proportions; the control centre and menus are other windows.
toy() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    # Whole points round the scaled design: its proportions to within a point or two.
    local off=$((WIDTH * 228 - HEIGHT * 236))
    [ "${off#-}" -le 472 ] && [ "$WIDTH" -ge 100 ] && { echo "$w $X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
read_toy() { read -r tid tx ty tw th < <(toy) && [ -n "${th:-}" ]; }
on_the_floor() { read_toy && [ "$tw" -ge 400 ] && [ "$tw" -le 600 ] && [ "$((ty + th))" = 800 ]; }

# The opaque colours of a species' art (its palette), comma separated.
palette() { sed -n '/^palette/,/^$/p' "$art/$1/species.txt" | grep -oE '#[0-9a-f]{6}' | tr -d '#' | paste -sd, -; }
count_in_toy() { python3 "$support/x11_tool.py" count "$tx" "$ty" "$tw" "$th" "$1"; }
# The placeholders' bodies: green for most species, grey-brown for the Vaziver bobblehead.
placeholder="408c47,736b61"
shows_art() {
  read_toy || return 1
  local art_pixels; art_pixels=$(count_in_toy "$(palette "$1")")
  [ "$art_pixels" -gt 12000 ] && [ "$(count_in_toy "$placeholder")" = 0 ]
}

pref() {
  python3 - "$prefs" "$1" <<'PY'
import json, sys
try:
    values = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    values = {}
print(json.dumps(values.get(sys.argv[2])))
PY
}

# 1. Spawned by name it stands on the floor in its art.
start ruzara --glimmet ruzara-bobblehead
wait_until 20 on_the_floor || fail "the Ruzara bobblehead never stood on the floor in a panel near 472 x 456 ($(toy))"
wait_until 10 shows_art ruzara-bobblehead || fail "no Ruzara bobblehead art on the screen"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi

# 2. A drag on its body throws it up and to the right; it lands on the floor somewhere else.
start_x=$tx
bx=$((tx + tw / 2)); by=$((ty + th * 3 / 4))
# Its flight is short: the windows are watched from before the drag, so a slow look cannot miss it.
python3 "$support/x11_tool.py" watch $pid 15 > "$work/flight" &
wait_until 30 eval '[ -s "$work/flight" ]' || fail "the window watch did not start"
xdotool mousemove $bx $by sleep 0.1 mousedown 1 \
  mousemove $((bx + 10)) $((by - 10)) sleep 0.02 mousemove $((bx + 40)) $((by - 40)) sleep 0.02 \
  mousemove $((bx + 80)) $((by - 80)) sleep 0.02 mousemove $((bx + 120)) $((by - 120)) sleep 0.02 mouseup 1
lifted() {
  awk '{ n = split($0, e, ";"); for (i = 1; i <= n; i++) { split(e[i], v, " "); if (v[3] >= 400 && v[3] <= 600 && v[2] + v[4] < 800) found = 1 } }
       END { exit !found }' "$work/flight"
}
wait_until 15 lifted || fail "the drag did not lift the toy"
wait_until 10 eval 'on_the_floor && [ "$tx" != "$start_x" ]' || fail "the thrown toy did not land elsewhere ($(toy))"
xdotool mousemove 5 5

# 3. "Click track" from its menu: the third item after a right-click.
[ "$(pref glimmet.ruzara-bobblehead.click-track)" = null ] || fail "click track was stored before it was chosen"
read_toy
xdotool mousemove $((tx + tw / 2)) $((ty + th * 3 / 4)) click 3
wait_until 5 eval '[ "$(xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l)" -ge 3 ]' || fail "no menu opened"
xdotool key Down Down Down Return
wait_until 5 eval '[ "$(pref glimmet.ruzara-bobblehead.click-track)" = true ]' \
  || fail "\"Click track\" did not store glimmet.ruzara-bobblehead.click-track (it holds $(pref glimmet.ruzara-bobblehead.click-track))"
stop ruzara

# 4. Unpublished species with the owner's switch: the hula dancer and the Vaziver bobblehead.
export GLIMMETS_SHOW_UNPUBLISHED=1
for species in hula-lani-bobblehead vaziver-bobblehead; do
  start "$species" --glimmet "$species"
  wait_until 20 on_the_floor || fail "$species never stood on the floor ($(toy))"
  wait_until 10 shows_art "$species" || fail "no $species art on the screen"
  stop "$species"
done
echo "bobbleheads on the desktop: ok"
SCRIPT
