#!/usr/bin/env bash
# Vozeruzo on a virtual X display with a compositor (his panel is translucent), window interactions on
# and another application's window (an xmessage): the app started with --glimmet vozeruzo shows him
# standing on the floor in his art; "Chill right" sends him to the screen's right edge, where he stays;
# "Lounge" seats him in his lawn chair in a taller panel until it is chosen again; and Attach ▸ Focused
# window ▸ Up seats him on the window's top edge in his peek art, and he follows the window when it moves.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there with -stand, -edge, -lounge
# and -peek before the .png.
set -u
binary="$1"
for tool in xdotool xmessage xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
palette="$(cd "$(dirname "$0")/../.." && pwd)/Art/vozeruzo/species.txt"
[ -f "$palette" ] || { echo "missing $palette"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.windowInteractionsEnabled": true,
  "desktopglimmets.settings.activityMode": "quiet",
  "desktopglimmets.vozeruzo.origin.x": 660.0,
  "desktopglimmets.vozeruzo.origin.y": 0.0
}
JSON
export GLIMMETS_SHOW_UNPUBLISHED=1
export screen_width=800

# A screen narrower than the usual one, and his stored place on the floor a little left of its right
# edge, put that edge near: "Chill right" takes seconds, not half a minute, at his real walking pace.
"$(dirname "$0")/support/virtual_display" -s "-screen 0 ${screen_width}x800x24" bash -s "$binary" "$work" "$support" "$palette" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
source "$support/lounger_on_the_desktop.sh"
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
# Another application's window: 500 x 200 at (150, 300), y down.
xmessage -geometry 500x200+150+300 "A window for Vozeruzo to sit on" &
xm=$!
trap 'kill $xm $compositor 2>/dev/null' EXIT
xmessage_window() { xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1; }
has_xmessage_window() { [ -n "$(xmessage_window)" ]; }
wait_until 10 has_xmessage_window || fail "no xmessage window"
xm_window=$(xmessage_window)

# His panel as "x y width height": 80 high standing, walking, chilling or peeking, taller in the chair.
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null |
    awk '$4 >= 80 && $4 <= 240 && $3 >= 104 && $3 <= 320 { print; found = 1; exit } END { exit !found }'
}
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
standing() { local p; p=($(panel)) && [ "${p[3]}" = 80 ] && on_floor; }
at_right_edge() { local p; p=($(panel)) && [ $((p[0] + p[2])) -ge $((screen_width - 2)) ] && on_floor; }
in_chair() { local p; p=($(panel)) && [ "${p[3]}" -gt 80 ] && on_floor; }
# Seated on a window's top edge: the bottom of his panel at the edge or a little over the window.
bottom_at() { local p; p=($(panel)) && [ $((p[1] + p[3] - $1)) -ge -2 ] && [ $((p[1] + p[3] - $1)) -le 24 ]; }
over_window() { local p; p=($(panel)) && [ $((p[0] + p[2])) -gt "$1" ] && [ "${p[0]}" -lt $(($1 + $2)) ]; }

"$binary" --glimmet vozeruzo > "$work/app.log" 2>&1 &
pid=$!
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vozeruzo is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make vozeruzo|vozeruzo could not be made" && fail "vozeruzo was not made"
wait_until 20 control_centre_up || fail "the control centre never opened"
normal_base=$(normal_windows)
wait_until 5 shows_art stand 800 || fail "Vozeruzo's art is not on the screen ($(art_pixels stand) pixels)"
echo "OK: Vozeruzo stands on the floor in his art ($(panel))"

# Chill right (Lounge, Chill left, Chill right): he walks to the right edge and chills there for good.
menu_keys Down Down Down Return
wait_until 60 at_right_edge || fail "Vozeruzo did not reach the right edge (panel $(panel))"
holds_for 5000 at_right_edge || fail "Vozeruzo left the right edge (panel $(panel))"
wait_until 5 shows_art edge 600 || fail "his edge chill is not drawn ($(art_pixels edge) pixels)"
echo "OK: Chill right sends Vozeruzo to the right edge, where he stays"

# Lounge: he sits down in his lawn chair, a taller panel, kept while the toggle is on.
menu_keys Down Return
wait_until 5 in_chair || fail "no lawn chair after Lounge (panel $(panel))"
wait_until 5 shows_art lounge 800 || fail "the lawn chair is not drawn ($(art_pixels lounge) pixels)"
holds_for 3000 in_chair || fail "Vozeruzo left the chair while Lounge is on (panel $(panel))"
echo "OK: Lounge seats Vozeruzo in his chair in a taller panel"
menu_keys Down Return
wait_until 10 standing || fail "Vozeruzo did not get up after Lounge was turned off (panel $(panel))"
echo "OK: turned off, Vozeruzo gets up"

# Attach ▸ Focused window ▸ Up: Lounge, Chill left, Chill right, Drink, then Attach.
read -r wx wy ww wh < <(geometry "$xm_window")
menu_keys Down Down Down Down Down Right
wait_until 5 menus_open 2 || fail "the Attach submenu did not open"
xdotool key Right
wait_until 5 menus_open 3 || fail "the Focused window submenu did not open"
xdotool key Return
wait_until 10 bottom_at "$wy" || fail "Vozeruzo is not on the window's top edge (panel $(panel), window top $wy)"
over_window "$wx" "$ww" || fail "Vozeruzo sits beside the window (panel $(panel))"
wait_until 5 shows_art peek 400 || fail "his peek art is not drawn ($(art_pixels peek) pixels)"
echo "OK: attached to the window's top edge, Vozeruzo peeks over it in his peek art"

# The window moves 120 points down and 100 to the left: he rides along on its top edge.
xdotool windowmove "$xm_window" 50 420
moved_window() { local g; g=($(geometry "$xm_window")) && [ "${g[1]}" != "$wy" ]; }
wait_until 5 moved_window || fail "the xmessage window did not move"
read -r wx wy ww wh < <(geometry "$xm_window")
wait_until 10 bottom_at "$wy" || fail "Vozeruzo did not follow the window (panel $(panel), window top $wy)"
over_window "$wx" "$ww" || fail "Vozeruzo was left beside the moved window (panel $(panel))"
echo "OK: Vozeruzo follows the window"
stop_app $pid "vozeruzo" || fail "no clean stop"
SCRIPT
