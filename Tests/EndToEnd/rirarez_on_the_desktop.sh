#!/usr/bin/env bash
# Rirarez on a virtual X display with a compositor, in the real app started with `--glimmet booster`:
# - he stands on the floor in his art, walks off, and rests at the screen edge he walks into: his panel
#   stays at the edge and his picture holds still (a walk changes it every 0.12 s);
# - sent to the right edge with "Chill right", he rests there too;
# - "Deploy spring toy" from his menu shows the spring toy's window, drawn in its art, its right edge
#   16 points left of his panel and their bottoms level;
# - "Chill left" then walks him across the screen to the left edge, where he rests, while the spring toy
#   stays where it was put.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep captures (-stand, -edge, -spring, -left before the .png).
# Usage: rirarez_on_the_desktop.sh <app binary> [edge|spring]: his own walk to an edge (the default), or
# "Chill right", the spring toy and "Chill left"; rirarez_spring_toy.sh runs the second, so that the two
# run side by side.
set -u
binary="$1"
part="${2:-edge}"
case "$part" in edge|spring) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xprop xcompmgr Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
here="$(cd "$(dirname "$0")" && pwd)"
support="$here/support"
art="$(cd "$here/../.." && pwd)/Art"
[ -f "$art/booster/species.txt" ] && [ -f "$art/booster-spring/species.txt" ] || { echo "missing Rirarez's art"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1
# A screen narrower than the usual one puts his edges near: his walks take seconds, not half a minute
# each, at his real walking pace. The spring part's last walk crosses the screen, so its screen is
# narrower still, with room for him and the spring toy beside him; it starts him on the floor a little
# left of the right edge (his stored place), which "Chill right" then reaches at once.
export screen_width=800
if [ "$part" = spring ]; then
  screen_width=640
  python3 - "$prefs_dir/com.zentrova.DesktopGlimmets.json" "$((screen_width - 104 - 40))" <<'PY'
import json, sys
path, x = sys.argv[1], float(sys.argv[2])
values = json.load(open(path))
values.update({"desktopglimmets.booster.origin.x": x, "desktopglimmets.booster.origin.y": 0.0})
json.dump(values, open(path, "w"))
PY
fi

"$support/virtual_display" -s "-screen 0 ${screen_width}x800x24" bash -s "$binary" "$work" "$support" "$art" "${GLIMMETS_E2E_SCREENSHOT:-}" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; part="$6"; source "$support/app_on_virtual_display.sh"
palette="$art/booster/species.txt"
source "$support/lounger_on_the_desktop.sh"

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT
floor=800

# The app's window (60 to 150 points each way for Rirarez's panel, at least 150 x 200 for the spring
# toy's) as "x y width height", y down; found once through x11_tool, then read with xdotool alone: his
# walks are watched for a minute or more, and a look that starts Python each time slows him down on a
# machine of two cores.
find_window() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk -v kind="$1" '
    (kind == "rirarez" && $3 >= 60 && $3 <= 150 && $4 >= 60 && $4 <= 150) || (kind == "spring" && $3 >= 150 && $4 >= 200) {
      print; found = 1; exit } END { exit !found }'
}
window_id() {
  local seen w
  seen=$(find_window "$1") || return 1
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    [ "$(geometry "$w" 2>/dev/null)" = "$seen" ] && { echo "$w"; return 0; }
  done
  return 1
}
rirarez=; spring_id=
found_rirarez() { rirarez=$(window_id rirarez); }
found_spring() { spring_id=$(window_id spring); }
panel() { [ -n "$rirarez" ] && geometry "$rirarez" 2>/dev/null; }
spring() { [ -n "$spring_id" ] && geometry "$spring_id" 2>/dev/null; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
at_left() { local p; p=($(panel)) && [ "${p[0]}" -le 2 ] && on_floor; }
at_right() { local p; p=($(panel)) && [ $((p[0] + p[2])) -ge $((screen_width - 2)) ] && on_floor; }
at_edge() { at_left || at_right; }
# Resting: for 2.5 s his picture does not change (one watching process) and his panel stays put.
rests_at_edge() {
  local p changes
  p=($(panel)) || return 1
  # One line for the first look, one more for each change.
  changes=$(python3 "$support/x11_tool.py" digest-times "${p[@]}" 2500 | wc -l) || return 1
  [ "$changes" = 1 ] && [ "$(panel)" = "${p[*]}" ]
}
capture() { [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png" >/dev/null; }

"$binary" --glimmet booster > "$work/app.log" 2>&1 &
pid=$!
# Looked for again until it stands on the floor: the first window of his size may be shown before it is placed.
found_on_floor() { found_rirarez && on_floor; }
wait_until 40 found_on_floor || {
  kill -0 $pid 2>/dev/null || fail "the app exited early"
  fail "Rirarez is not on the floor (windows: $(python3 "$support/x11_tool.py" windows $pid 2>/dev/null | paste -sd ';'))"
}
log_has "$work/app.log" "unknown Glimmet|cannot make booster" && fail "booster was not made"
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
normal_base=$(normal_windows)
wait_until 10 shows_art stand 1200 || fail "Rirarez's art is not on the screen ($(art_pixels stand) pixels)"
read -r sx sy sw sh < <(panel)
echo "OK (${SECONDS} s): Rirarez stands on the floor in his art (a $sw x $sh panel at $sx)"

if [ "$part" = edge ]; then
  # He walks 42 points a second from about the middle: an edge within ten seconds on a quiet machine.
  wait_until 120 at_edge || fail "Rirarez did not reach a screen edge (panel $(panel))"
  wait_until 10 rests_at_edge || fail "Rirarez did not rest at the edge (panel $(panel))"
  wait_until 5 shows_art edge 1000 || fail "the edge rest is not drawn in his art ($(art_pixels edge) pixels)"
  side=right; at_left && side=left
  echo "OK (${SECONDS} s): Rirarez walked to the $side screen edge and rests there in his art"
  stop_app $pid booster || fail "no clean stop"
  exit 0
fi

# The spring toy comes out to his left: send him to the right edge first.
menu_keys Down Down Down Down Down Return   # the rocket's two, "Deploy spring toy", "Chill left", "Chill right"
wait_until 120 at_right || fail "\"Chill right\" did not bring him to the right edge (panel $(panel))"
wait_until 10 rests_at_edge || fail "Rirarez did not rest at the right edge (panel $(panel))"
echo "OK (${SECONDS} s): \"Chill right\" sent him to the right edge, where he rests"
read -r rx ry rw rh < <(panel)
menu_keys Down Down Down Return   # "Spawn rocket ship", "Rocket flight", "Deploy spring toy"
wait_until 20 found_spring || fail "no spring toy window after \"Deploy spring toy\""
read -r tx ty tw th < <(spring)
gap=$((rx - (tx + tw)))
[ "$gap" -ge 15 ] && [ "$gap" -le 17 ] || fail "the spring's right edge is $gap points left of Rirarez ($tx $tw, $rx)"
[ $(( (ty + th) - (ry + rh) )) -ge -1 ] && [ $(( (ty + th) - (ry + rh) )) -le 1 ] ||
  fail "the spring's bottom ($((ty + th))) is not level with Rirarez's ($((ry + rh)))"
spring_colours=$(art_colours "$art/booster-spring/species.txt")
spring_drawn() {
  local c
  c=($(python3 "$support/x11_tool.py" window-count $pid "$tw" "$th" "$spring_colours" 2>/dev/null)) && [ "${c[4]}" -ge 1500 ]
}
wait_until 10 spring_drawn || fail "the spring toy is not drawn in its art"
capture spring
echo "OK (${SECONDS} s): \"Deploy spring toy\" showed the $tw x $th spring $gap points left of Rirarez, bottoms level"

# Across the whole screen to the left edge, past the spring toy, which is not moved.
spring_stays() { [ "$(spring)" = "$tx $ty $tw $th" ]; }
left_or_spring_moved() { at_left || ! spring_stays; }
menu_keys Down Down Down Down Return   # "Chill left"
wait_until 120 left_or_spring_moved || fail "\"Chill left\" did not bring him to the left edge (panel $(panel))"
spring_stays || fail "the spring toy moved from $tx $ty to $(spring)"
wait_until 10 rests_at_edge || fail "Rirarez did not rest at the left edge (panel $(panel))"
wait_until 5 shows_art left 1000 || fail "the left edge rest is not drawn in his art ($(art_pixels left) pixels)"
spring_stays || fail "the spring toy moved from $tx $ty to $(spring)"
echo "OK (${SECONDS} s): \"Chill left\" walked him across to the left edge, where he rests; the spring toy stayed put"

stop_app $pid booster || fail "no clean stop"
SCRIPT
