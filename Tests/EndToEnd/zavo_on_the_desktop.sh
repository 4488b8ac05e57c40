#!/usr/bin/env bash
# Zavo on a virtual X display with a compositor (his panel is translucent), window interactions on
# and another application's window (an xmessage): the app started with --glimmet zavo shows him on
# the floor in his art and he walks off after his first idle; "Lounge" from his menu puts him in the
# lawn chair (a wider panel) until "Lounge" is chosen again; and Attach ▸ Focused window ▸ Up seats
# him on the window's top edge, drawn from his peek art.
# Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there with -walk, -lounge and
# -peek before the .png.
# Usage: zavo_on_the_desktop.sh <app binary> [walk|lounge-attach]: his walk (the default) or Lounge and
# Attach, each in a launch of its own; zavo_lounge_and_attach.sh runs the second part, so that the two
# run side by side.
set -u
binary="$1"
part="${2:-walk}"
case "$part" in walk|lounge-attach) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xmessage xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
palette="$(cd "$(dirname "$0")/../.." && pwd)/Art/zavo/species.txt"
[ -f "$palette" ] || { echo "missing $palette"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.windowInteractionsEnabled": true,
  "desktopglimmets.settings.activityMode": "quiet"
}
JSON
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$palette" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; keep="$5"; part="$6"; source "$support/app_on_virtual_display.sh"
source "$support/lounger_on_the_desktop.sh"

xcompmgr >/dev/null 2>&1 &
compositor=$!
# Another application's window: 500 x 200 at (390, 300), y down.
xmessage -geometry 500x200+390+300 "A window for Zavo to sit on" &
xm=$!
trap 'kill $xm $compositor 2>/dev/null' EXIT
xmessage_window() { xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1; }
has_xmessage_window() { [ -n "$(xmessage_window)" ]; }
wait_until 10 has_xmessage_window || fail "no xmessage window"
xm_window=$(xmessage_window)

# Zavo's panel, 80 high (standing, walking, lounging or peeking), as "x y width height".
panel() {
  python3 "$support/x11_tool.py" windows $pid 2>/dev/null | awk '$4 == 80 && $3 >= 104 && $3 <= 200 { print; found = 1; exit } END { exit !found }'
}
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge 798 ]; }
standing() { local p; p=($(panel)) && [ "${p[2]}" = 104 ]; }
lounging() { local p; p=($(panel)) && [ "${p[2]}" -gt 104 ] && on_floor; }
# Seated on a window's top edge: the bottom of his panel at the edge or up to 12 points over the window
# (his legs hang over it).
bottom_at() { local p; p=($(panel)) && [ $((p[1] + p[3] - $1)) -ge -2 ] && [ $((p[1] + p[3] - $1)) -le 12 ]; }
"$binary" --glimmet zavo > "$work/app.log" 2>&1 &
pid=$!
control_centre_up() { [ "$(normal_windows)" -ge 1 ]; }
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Zavo is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make zavo|zavo could not be made" && fail "zavo was not made"
echo "OK: Zavo stands on the floor"
wait_until 20 control_centre_up || fail "the control centre never opened"
normal_base=$(normal_windows)

# He idles for 10 to 26 s, then walks along the floor, drawn from his sprites; after an idle he may
# drink instead and idle again (quiet mode halves that chance), so the walk may take a few idles.
if [ "$part" = walk ]; then
  read -r fx fy fw fh < <(panel)
  moved() { local p; p=($(panel)) && [ "${p[0]}" != "$fx" ] && on_floor; }
  wait_until 100 moved || fail "Zavo does not walk (panel $(panel))"
  wait_until 5 shows_art walk 800 || fail "Zavo's art is not on the screen ($(art_pixels walk) pixels)"
  echo "OK: Zavo walks in his art"
  stop_app $pid "zavo" || fail "no clean stop"
  exit 0
fi

# Lounge (the first item): the lawn chair's wider panel, kept while the toggle is on.
menu_keys Down Return
wait_until 5 lounging || fail "no lawn chair after Lounge (panel $(panel))"
wait_until 5 shows_art lounge 800 || fail "the lawn chair is not drawn ($(art_pixels lounge) pixels)"
read -r lx ly lw lh < <(panel)
holds_for 4000 lounging || fail "Zavo left the chair while Lounge is on (panel $(panel))"
echo "OK: Lounge keeps Zavo in his lawn chair"
menu_keys Down Return
wait_until 10 standing || fail "Zavo did not leave the chair after Lounge was turned off (panel $(panel))"
echo "OK: turned off, Zavo packs the chair up"

# Attach ▸ Focused window ▸ Up: Lounge, Chill left, Chill right, Drink, then Attach.
read -r wx wy ww wh < <(geometry "$xm_window")
menu_keys Down Down Down Down Down Right
wait_until 5 menus_open 2 || fail "the Attach submenu did not open"
xdotool key Right
wait_until 5 menus_open 3 || fail "the Focused window submenu did not open"
xdotool key Return
wait_until 10 bottom_at "$wy" || fail "Zavo is not on the window's top edge (panel $(panel), window top $wy)"
read -r px py pw ph < <(panel)
[ $((px + pw)) -gt $wx ] && [ $px -lt $((wx + ww)) ] || fail "Zavo sits beside the window ($px)"
wait_until 5 shows_art peek 600 || fail "his peek art is not drawn ($(art_pixels peek) pixels)"
echo "OK: attached to the window's top edge, Zavo sits on it in his peek art"
stop_app $pid "zavo" || fail "no clean stop"
SCRIPT
