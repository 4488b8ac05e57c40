#!/usr/bin/env bash
# Zororuzez, Ruriro and Zeviriz on a virtual X display, with window interactions on and another
# application's window (an xmessage): the app started with --glimmet <penguin> shows each on the floor
# in its own art's colours; Zeviriz taxis and takes off, so its panel leaves the floor line; Zororuzez,
# dragged with the real pointer to just above the window's top edge and released, sits on that edge.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
set -u
binary="$1"
for tool in xdotool xmessage; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for species in zororuzez ruriro zeviriz; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.windowInteractionsEnabled": true
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# Another application's window: 500 x 200 at (390, 300), y down.
xmessage -geometry 500x200+390+300 "A window for Zororuzez to sit on" &
xm=$!
trap 'kill $xm 2>/dev/null' EXIT
# xmessage names no process on its window: it is found by its class.
xmessage_window() { xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1; }
has_xmessage_window() { [ -n "$(xmessage_window)" ]; }
wait_until 10 has_xmessage_window || fail "no xmessage window"
xm_window=$(xmessage_window)

# The window's geometry as "x y width height" (y down).
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X $Y $WIDTH $HEIGHT"; }
# The penguin's panel (the app's 104 x 80 window) as "x y width height"; fails while there is none.
panel() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ]; then echo "$X $Y $WIDTH $HEIGHT"; return 0; fi
  done
  return 1
}
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge 798 ]; }
# The panel's bottom edge lies within 2 px of the line.
bottom_at() { local p; p=($(panel)) && [ $((p[1] + p[3] - $1)) -le 2 ] && [ $(($1 - p[1] - p[3])) -le 2 ]; }

# How many pixels of the creature's panel (the app's window of that size) show the species' art
# colours, panel and pixels read at one moment; a screenshot is kept when asked for.
art_pixels() {
  [ -n "$keep" ] && python3 "$support/x11_tool.py" screenshot "${keep%.png}-$1.png"
  art_pixels_of $pid "$2" "$3" "$art/$1/species.txt"
}

# Starts the app with one penguin and waits for it on the floor, in its art.
start_on_floor() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "$1 is not on the floor"; }
  log_has "$work/app.log" "unknown Glimmet|cannot make $1|$1 could not be made" && fail "$1 was not made"
  local count
  in_art() { count=$(art_pixels "$1" 104 80) && [ "$count" -ge 800 ]; }
  wait_until 10 in_art "$1" || fail "$1's art is not on the screen (${count:-no} pixels)"
  echo "OK: $1 stands on the floor in its art ($count pixels)"
}

# Ruriro: on the floor, in its art.
start_on_floor ruriro
stop_app $pid "ruriro" || fail "no clean stop"

# Zeviriz: taxis after its first idle (1.8 s) and takes off 0.72 s later; its panel leaves the floor line.
start_on_floor zeviriz
airborne() { local p; p=($(panel)) && [ $((p[1] + p[3])) -le 790 ]; }
wait_until 15 airborne || fail "Zeviriz never left the floor line (panel $(panel))"
echo "OK: Zeviriz took off (panel $(panel))"
wait_until 10 on_floor || fail "Zeviriz did not land (panel $(panel))"
echo "OK: Zeviriz landed again"
stop_app $pid "zeviriz" || fail "no clean stop"

# Zororuzez: on the floor, then dragged by the middle of his panel to just above the window's top edge.
start_on_floor zororuzez
read -r wx wy ww wh < <(geometry "$xm_window")
read -r px py pw ph < <(panel)
grab_x=$((px + pw / 2)); grab_y=$((py + ph / 2))
drop_x=$((wx + ww / 2)); drop_y=$((wy - 5 - ph / 2))
xdotool mousemove $grab_x $grab_y mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((grab_x + (drop_x - grab_x) * step / 10)) $((grab_y + (drop_y - grab_y) * step / 10))
done
xdotool mouseup 1
wait_until 5 bottom_at "$wy" || fail "Zororuzez does not sit on the window's top edge (panel $(panel), window top $wy)"
read -r px py pw ph < <(panel)
[ $px -ge $wx ] && [ $((px + pw)) -le $((wx + ww)) ] || fail "Zororuzez sits beside the window ($px)"
echo "OK: dropped above the window, Zororuzez sits on its top edge"
# Attached he neither walks nor poses off it: over two idle periods his panel keeps its place.
stays() { local p; p=($(panel)) && [ "${p[0]}" = "$px" ] && bottom_at "$wy"; }
end=$(( $(date +%s) + 5 ))
while [ "$(date +%s)" -lt "$end" ]; do stays || fail "Zororuzez left the edge while attached (panel $(panel))"; sleep 0.2; done
echo "OK: attached, Zororuzez stays on the edge"
stop_app $pid "zororuzez" || fail "no clean stop"
SCRIPT
