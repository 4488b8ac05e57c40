#!/usr/bin/env bash
# A stone gargoyle on a virtual X display: `DesktopGlimmets --glimmet stretch` with unpublished species
# shown puts Stretch on its stone seat in its art's colours; with the real pointer moved onto the statue
# (xdotool) its stone eyes open wide in the stare, and once the pointer leaves they are gone again. Set
# GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of the stare.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
# Stretch's stone, and the statue's wide stone eyes (a colour only the statue frame uses).
stone=$(sed -n 's/^ *[abc] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/stretch/species.txt" | tr '\n' ',')
statue_eyes=$(sed -n 's/^ *S #\([0-9a-f]\{6\}\) statue eye$/\1/p' "$here/../../Art/stretch/species.txt")
[ -n "$stone" ] && [ -n "$statue_eyes" ] || { echo "FAIL: no stone or statue eye in Art/stretch/species.txt"; exit 1; }

GLIMMETS_SHOW_UNPUBLISHED=1 "$(dirname "$0")/support/virtual_display" \
  bash -s "$binary" "$work" "$here/support" "${stone%,}" "$statue_eyes" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; stone="$4"; statue_eyes="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# Stretch's window ("x y width height", y down): the app's visible window that is not the control centre.
creature() {
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -gt 150 ] && { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
  done
  return 1
}
count_in_creature() {
  read -r cx cy cw ch < <(creature) || return 1
  python3 "$support/x11_tool.py" count "$cx" "$cy" "$cw" "$ch" "$1"
}
stone_on_screen() { [ "$(count_in_creature "$stone")" -gt 800 ]; }
staring() { [ "$(count_in_creature "$statue_eyes")" -gt 4 ]; }
not_staring() { [ "$(count_in_creature "$statue_eyes")" = 0 ]; }

"$binary" --glimmet stretch > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 creature || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no window for Stretch"; }
wait_until 15 stone_on_screen || fail "Stretch's stone is not on the screen ($(count_in_creature "$stone") pixels)"
not_staring || fail "the statue stares before the pointer came"

# Onto the statue: the middle of the window, a quarter of its height above the bottom (its belly).
read -r cx cy cw ch < <(creature)
xdotool mousemove "$((cx + cw / 2))" "$((cy + ch * 3 / 4))"
wait_until 10 staring || fail "the stone eyes did not open under the pointer"
if [ -n "${GLIMMETS_E2E_SCREENSHOT:-}" ]; then python3 "$support/x11_tool.py" screenshot "$GLIMMETS_E2E_SCREENSHOT"; fi

xdotool mousemove 5 5
wait_until 10 not_staring || fail "the stone eyes stayed open after the pointer left"
stop_app $pid stretch || fail "no clean stop"
echo "OK: Stretch stares while the pointer is on the statue and stops once it leaves"
SCRIPT
