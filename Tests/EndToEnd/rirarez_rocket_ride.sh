#!/usr/bin/env bash
# Rirarez's rocket ride on a virtual X display with a compositor, in the real app started with
# `--glimmet booster`:
# - "Rocket flight" from his menu brings out his 148 x 240 rocket beside him; he walks in and his window
#   is unmapped; the rocket's window leaves the screen, comes back down at its starting x onto its spot,
#   and then he is mapped again with his right edge 28 points left of it, on its bottom line;
# - sent off with "Chill left", he is dragged and dropped onto the parked rocket: his window is unmapped
#   again, and "Exit ship" from the rocket's menu maps him 28 points left of it.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (-flight, -landed, -out); none is
# taken between his boarding and the liftoff, which a slow capture could outlast.
set -u
binary="$1"
for tool in xdotool xprop xcompmgr Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
here="$(cd "$(dirname "$0")" && pwd)"
support="$here/support"
art="$(cd "$here/../.." && pwd)/Art"
[ -f "$art/booster-rocket/species.txt" ] || { echo "missing the rocket's art"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1

"$support/virtual_display" bash -s "$binary" "$work" "$support" "$art" "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
palette="$art/booster-rocket/species.txt"
source "$support/lounger_on_the_desktop.sh"

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT
screen_width=1280
screen_height=800

capture() { [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; }
# The app's window of that kind as an id: Rirarez's panel is 60 to 150 points each way, the rocket's 148 x 240.
window_id() {
  local w g
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    g=($(geometry "$w" 2>/dev/null)) || continue
    case "$1" in
      rirarez) [ "${g[2]}" -ge 60 ] && [ "${g[2]}" -le 150 ] && [ "${g[3]}" -ge 60 ] && [ "${g[3]}" -le 150 ] ;;
      rocket) [ "${g[2]}" = 148 ] && [ "${g[3]}" = 240 ] ;;
    esac && { echo "$w"; return 0; }
  done
  return 1
}
rirarez=; rocket=
found_rirarez() { rirarez=$(window_id rirarez); }
found_rocket() { rocket=$(window_id rocket); }
mapped() { xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -qx "$1"; }
rirarez_mapped() { mapped "$rirarez"; }
rirarez_unmapped() { ! mapped "$rirarez"; }
him() { geometry "$rirarez" 2>/dev/null; }
ship() { geometry "$rocket" 2>/dev/null; }
# The menus open on the creature `target` names.
target=rirarez
panel() { if [ "$target" = rirarez ]; then him; else ship; fi; }
on_floor() { local p; p=($(him)) && [ $((p[1] + p[3])) -ge $((screen_height - 2)) ]; }
# Back out: mapped, his right edge 28 points left of the rocket (one point of rounding), bottoms level.
beside_rocket() {
  local p s
  rirarez_mapped && p=($(him)) && s=($(ship)) || return 1
  local gap=$(( s[0] - (p[0] + p[2]) )) drop=$(( (s[1] + s[3]) - (p[1] + p[3]) ))
  [ "$gap" -ge 27 ] && [ "$gap" -le 29 ] && [ "$drop" -ge -1 ] && [ "$drop" -le 1 ]
}

"$binary" --glimmet booster > "$work/app.log" 2>&1 &
pid=$!
found_on_floor() { found_rirarez && on_floor; }
wait_until 40 found_on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Rirarez is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make booster" && fail "booster was not made"
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
normal_base=$(normal_windows)
echo "OK (${SECONDS} s): Rirarez stands on the floor ($(him))"

# "Rocket flight": the rocket comes out beside him and he walks in.
menu_keys Down Down Return
wait_until 20 found_rocket || fail "no 148 x 240 rocket window after \"Rocket flight\""
read -r hx hy hw hh < <(ship)
wait_until 20 rirarez_unmapped || fail "Rirarez was not taken aboard (he is at $(him), the rocket at $(ship))"
echo "OK (${SECONDS} s): the rocket came out at $hx $hy and Rirarez's window was unmapped as he boarded"

# Off the screen and back: looked at without pause, since it is wholly out of sight for about half a second.
left_screen=0
flight_seen() {
  local s
  s=($(ship)) || return 1
  if [ "${s[0]}" -ge "$screen_width" ] || [ $((s[0] + s[2])) -le 0 ] || [ $((s[1] + s[3])) -le 0 ]; then
    left_screen=1
  fi
  [ "$left_screen" = 1 ] && [ "${s[0]}" = "$hx" ] && [ "${s[1]}" -lt "$hy" ]
}
deadline=$(( $(date +%s) + 40 ))
until flight_seen; do
  [ "$(date +%s)" -lt "$deadline" ] ||
    fail "the rocket did not leave the screen and come back above its spot (left: $left_screen, now $(ship))"
done
capture flight
echo "OK (${SECONDS} s): the rocket left the screen and comes down at its starting x ($(ship))"
home() { [ "$(ship)" = "$hx $hy $hw $hh" ]; }
coming_down() { local s; s=($(ship)) && [ "${s[0]}" = "$hx" ]; }
home_or_astray() { home || ! coming_down; }
wait_until 20 home_or_astray || fail "the rocket did not land on its spot ($(ship), started at $hx $hy)"
home || fail "the rocket left its straight descent ($(ship), started at $hx $hy)"
rirarez_unmapped || fail "Rirarez left the rocket before it landed"
capture landed
wait_until 20 beside_rocket || fail "Rirarez was not let out 28 points left of the rocket (he is at $(him), the rocket at $(ship))"
echo "OK (${SECONDS} s): the rocket landed on its spot and Rirarez is out 28 points left of it ($(him))"

# Dropped onto the parked rocket: sent walking left first so that he cannot walk into it by himself. A
# Rirarez who stood long enough to walk back in on his own is let out again before that.
walked_away_or_aboard() {
  local p s
  rirarez_unmapped && return 0
  p=($(him)) && s=($(ship)) && [ $((p[0] + p[2])) -le $((s[0] - 40)) ]
}
for attempt in 1 2 3; do
  if rirarez_unmapped; then
    target=rocket
    menu_keys Down Return   # "Exit ship"
    wait_until 20 beside_rocket || fail "\"Exit ship\" did not let Rirarez out (he is at $(him), the rocket at $(ship))"
    target=rirarez
  fi
  menu_keys Down Down Down Down Return   # "Chill left"
  wait_until 20 walked_away_or_aboard || fail "\"Chill left\" did not send him away from the rocket ($(him))"
  rirarez_mapped && break
done
rirarez_mapped || fail "Rirarez kept walking back into the rocket"
read -r sx sy sw sh < <(ship)
drag_onto_rocket() {
  local p
  p=($(him)) || return 1
  xdotool mousemove $((p[0] + p[2] / 2)) $((p[1] + p[3] / 2)) mousedown 1
  local i
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( p[0] + p[2] / 2 + (sx + sw / 2 - p[0] - p[2] / 2) * i / 8 )) \
      $(( p[1] + p[3] / 2 + (sy + sh / 2 - p[1] - p[3] / 2) * i / 8 ))
  done
  xdotool mouseup 1
}
drag_onto_rocket
wait_until 20 rirarez_unmapped || fail "dropped onto the rocket, Rirarez was not taken aboard (he is at $(him), the rocket at $(ship))"
echo "OK (${SECONDS} s): dropped onto the parked rocket, Rirarez's window was unmapped"

target=rocket
menu_keys Down Return   # "Exit ship"
wait_until 20 beside_rocket || fail "\"Exit ship\" did not let Rirarez out 28 points left of the rocket (he is at $(him), the rocket at $(ship))"
capture out
echo "OK (${SECONDS} s): \"Exit ship\" mapped Rirarez again 28 points left of the rocket ($(him))"

stop_app $pid booster || fail "no clean stop"
SCRIPT
