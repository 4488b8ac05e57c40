#!/usr/bin/env bash
# JohnStick, the Noir Agent, the Hopper and the Magnet on a virtual X display with a compositor (their
# panels are translucent). The real app, once per creature, started with `--glimmet <id>` (they are
# unpublished, so GLIMMETS_SHOW_UNPUBLISHED=1): each panel stands on the floor at its size (JohnStick and
# the Noir Agent 112 x 168, the Hopper and the Magnet 104 x 80) in its art's colours and none of its
# placeholder's; JohnStick and the Noir Agent walk. Pressing the Magnet and moving the pointer 3 px moves
# its panel 3 px at once, where JohnStick, whose drag waits for 4 points, stays on the floor; the Magnet
# sticks to the nearest edge, so it is dragged down and let go above the floor first. Then the kit's
# case: dragging the Magnet pulls a creature summoned from the control centre toward it.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of each creature ("-<id>" before ".png").
set -u
binary="$1"
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch
export GLIMMETS_SHOW_UNPUBLISHED=1

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; kill -KILL $pid 2>/dev/null; exit 1; }
xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The geometry "x y" of the app's visible w x h panel whose bottom edge is the screen's (800), if any.
panel_at_floor() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && [ $((Y + HEIGHT)) = 800 ]; then echo "$X $Y"; return 0; fi
  done
  return 1
}
# The "x y" of the app's visible w x h panel wherever it is.
panel_anywhere() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$X $Y"; return 0; fi
  done
  return 1
}
walked_from() { local at; at=$(panel_at_floor "$1" "$2") && [ "${at%% *}" != "$3" ]; }
panel_is() { [ "$(panel_anywhere "$1" "$2")" = "$3" ]; }
# The colours of the art's palette, one hex a line.
art_colours() { awk '$2 ~ /^#[0-9a-f]+$/ && length($2) == 7 { print substr($2, 2) }' "$art/$1/species.txt"; }

# <id> <width> <height>: the panel's pixels in the art's colours (its frames decode after the launch).
art_pixels() {
  python3 "$support/x11_tool.py" window-colours "$pid" "$2" "$3" > "$work/colours" || return 1
  art_colours "$1" > "$work/palette"
  awk 'NR == FNR { art[$1] = 1; next } ($1 in art) { n += $2 } END { print n + 0 }' "$work/palette" "$work/colours"
}
shows_art() { local n; n=$(art_pixels "$@") && [ "$n" -ge $(($2 * $3 / 20)) ]; }

# <id> <width> <height> <placeholder colours…>: once the art shows, none of the placeholder's colours
# (beyond a few pixels of text in the control centre behind the panel).
check_colours() {
  local id="$1" w="$2" h="$3"; shift 3
  wait_until 10 shows_art "$id" $w $h || { sort -k2 -n -r "$work/colours" | head -12; fail "$id: only $(art_pixels "$id" $w $h) pixels in its art's colours"; }
  local c
  for c in "$@"; do
    local n; n=$(awk -v c="$c" '$1 == c { print $2 }' "$work/colours")
    [ "${n:-0}" -lt 40 ] || fail "$id: shows its placeholder's colour $c in $n pixels"
  done
  [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$id.png"
  echo "OK: $id shows its art ($(art_pixels "$id" $w $h) pixels in its palette's colours)"
}

start() {
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
}

# JohnStick and the Noir Agent: on the floor, in their art, walking.
for row in "john-stick 112 168 6b4729 386b38 ebc72e" "noir-agent 112 168 141414 ff3b30"; do
  set -- $row
  id=$1; w=$2; h=$3; shift 3
  start "$id"
  wait_until 20 panel_at_floor $w $h > /dev/null || fail "$id: no $w x $h panel on the floor"
  check_colours "$id" $w $h "$@"
  from=$(panel_at_floor $w $h); from=${from%% *}
  wait_until 25 walked_from $w $h "$from" || fail "$id: did not walk along the floor"
  echo "OK: $id stood on the floor in a $w x $h panel and walked"
  if [ "$id" = john-stick ]; then
    # His drag waits for 4 points: pressed on his body and moved 3 px up, he stays on the floor and
    # walks on; 8 px up, he is lifted off it; let go, he lands on it again.
    read -r x y < <(panel_at_floor $w $h)
    xdotool mousemove $((x + w / 2)) $((y + 80)) mousedown 1 mousemove $((x + w / 2)) $((y + 77))
    at=$(panel_at_floor $w $h) || fail "john-stick: left the floor on a 3 px press"
    wait_until 25 walked_from $w $h "${at%% *}" || fail "john-stick: the 3 px press stopped his walk"
    xdotool mousemove $((x + w / 2)) $((y + 72))
    wait_until 5 eval '! panel_at_floor $w $h > /dev/null' || fail "john-stick: 8 px of travel did not lift him"
    xdotool mouseup 1
    wait_until 10 panel_at_floor $w $h > /dev/null || fail "john-stick: did not land on the floor again"
    echo "OK: john-stick stayed on the floor while pressed and moved 3 px, and was lifted at 8 px"
  fi
  stop_app $pid "$id" || fail "$id: no clean stop"
done

# The Hopper: on the floor at 104 x 80, in its art.
start hopper
wait_until 20 panel_at_floor 104 80 > /dev/null || fail "hopper: no 104 x 80 panel on the floor"
check_colours hopper 104 80 30b0c7
stop_app $pid hopper || fail "hopper: no clean stop"
echo "OK: hopper stood on the floor in a 104 x 80 panel"

# The Magnet flies to the nearest edge of the screen and sticks there (from its place beside the right
# edge, that edge). Pressed, it is picked up at once: 3 px of pointer travel move its panel 3 px. Let go
# just above the floor, it sticks to the floor.
start magnet
# At rest: the same place for 2 s running.
wait_until_still 20 2000 panel_anywhere 104 80 || fail "magnet: its 104 x 80 panel did not come to rest"
read -r x y < <(panel_anywhere 104 80)
# On its left arm (the middle of the horseshoe lets clicks through), toward the middle of the screen:
# the drag keeps the panel on it.
dx=3; [ $x -lt 640 ] || dx=-3
xdotool mousemove $((x + 28)) $((y + 40)) mousedown 1 mousemove $((x + 28 + dx)) $((y + 40))
# A busy machine may take a few seconds to answer the press.
wait_until 15 panel_is 104 80 "$((x + dx)) $y" ||
  fail "magnet: 3 px of travel did not move it 3 px (from $x $y to $(panel_anywhere 104 80))"
echo "OK: magnet moved 3 px with a 3 px press"
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((x + 28 + dx + (640 - x - 28 - dx) * step / 8)) $((y + 40 + (750 - y - 40) * step / 8))
done
xdotool mouseup 1
wait_until 20 panel_at_floor 104 80 > /dev/null || fail "magnet: let go above the floor, it is at $(panel_anywhere 104 80)"
check_colours magnet 104 80 db292e 8c1217 f2524d
stop_app $pid magnet || fail "magnet: no clean stop"
echo "OK: magnet stood on the floor in a 104 x 80 panel"
SCRIPT
exec bash "$(dirname "$0")/support/kit_tests_on_virtual_display.sh" "$binary" 'SingleViewsEndToEndX11.*'
