#!/usr/bin/env bash
# Dedaz and Viraze on a virtual X display: the app started with --glimmet dedaz shows the truck in a
# 196 x 96 panel on the floor, drawn in its art's colours; started with --glimmet viraze it shows the
# penguin in a 104 x 80 panel on the floor, walking, drawn in his art's colours.
# Set GLIMMETS_E2E_SCREENSHOT to a path prefix to keep the screen captures (<prefix>-dedaz.png, …).
set -u
binary="$1"
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for species in dedaz viraze; do [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }; done
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The creature's panel of the given size as "x y width height"; fails while there is none.
panel() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$X $Y $WIDTH $HEIGHT"; return 0; fi
  done
  return 1
}
on_floor() { local p; p=($(panel "$1" "$2")) && [ $((p[1] + p[3])) -ge 798 ]; }

# How many pixels of the creature's panel (the app's window of that size) show the species' art
# colours, panel and pixels read at one moment; a screenshot is kept when asked for.
art_pixels() {
  [ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png"
  art_pixels_of $pid "$2" "$3" "$art/$1/species.txt"
}

"$binary" --glimmet dedaz > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor 196 96 || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 196 x 96 Dedaz panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make dedaz|dedaz could not be made" && fail "dedaz was not made"
echo "OK: Dedaz stands on the floor in a 196 x 96 panel"
truck_art() { local n; n=$(art_pixels dedaz 196 96) && [ "$n" -ge 3000 ]; }
wait_until 10 truck_art || fail "Dedaz's art is not on the screen"
echo "OK: Dedaz's art is on the screen"
stop_app $pid "dedaz" || fail "no clean stop"

"$binary" --glimmet viraze > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor 104 80 || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Viraze is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make viraze|viraze could not be made" && fail "viraze was not made"
echo "OK: Viraze stands on the floor"
# He walks off after 1.8 s of standing: his panel moves along the floor.
read -r fx fy fw fh < <(panel 104 80)
moved() { local p; p=($(panel 104 80)) && [ "${p[0]}" != "$fx" ] && on_floor 104 80; }
wait_until 10 moved || fail "Viraze does not walk (panel $(panel 104 80))"
echo "OK: Viraze walks along the floor"
penguin_art() { local n; n=$(art_pixels viraze 104 80) && [ "$n" -ge 1500 ]; }
wait_until 10 penguin_art || fail "Viraze's art is not on the screen"
echo "OK: Viraze's art is on the screen"
stop_app $pid "viraze" || fail "no clean stop"
SCRIPT
