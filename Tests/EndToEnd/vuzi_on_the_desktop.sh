#!/usr/bin/env bash
# Vuzi on a virtual X display, with window interactions on and another application's window (an
# xmessage): the app started with --glimmet vuzi shows him on the floor, walking; dragged with the real
# pointer to just above the window's top edge and released, he sits on that edge and stays there (a
# peeking Vuzi neither walks nor poses off it); moving the window moves him with it; and the screen
# shows his art's colours where his panel is.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen capture.
set -u
binary="$1"
for tool in xdotool xmessage; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
palette="$(cd "$(dirname "$0")/../.." && pwd)/Art/vuzi/species.txt"
[ -f "$palette" ] || { echo "missing $palette"; exit 1; }
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{
  "desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
  "desktopglimmets.settings.windowInteractionsEnabled": true
}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$palette" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; palette="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# Another application's window: 500 x 200 at (390, 300), y down.
xmessage -geometry 500x200+390+300 "A window for Vuzi to sit on" &
xm=$!
trap 'kill $xm 2>/dev/null' EXIT
# xmessage names no process on its window: it is found by its class.
xmessage_window() { xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -1; }
has_xmessage_window() { [ -n "$(xmessage_window)" ]; }
wait_until 10 has_xmessage_window || fail "no xmessage window"
xm_window=$(xmessage_window)

# The window's geometry as "x y width height" (y down).
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X $Y $WIDTH $HEIGHT"; }
# Vuzi's panel (the app's 104 x 80 window) as "x y width height"; fails while there is none.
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

"$binary" --glimmet vuzi > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Vuzi is not on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make vuzi|vuzi could not be made" && fail "vuzi was not made"
echo "OK: Vuzi stands on the floor"

# He walks off after his first idle period (1.2 s): his panel moves along the floor.
read -r fx fy fw fh < <(panel)
moved() { local p; p=($(panel)) && [ "${p[0]}" != "$fx" ] && on_floor; }
wait_until 10 moved || fail "Vuzi does not walk (panel $(panel))"
echo "OK: Vuzi walks along the floor"

# Drag him (where he is now) by the middle of his panel to just above the window's top edge and let go.
read -r wx wy ww wh < <(geometry "$xm_window")
read -r px py pw ph < <(panel)
grab_x=$((px + pw / 2)); grab_y=$((py + ph / 2))
drop_x=$((wx + ww / 2)); drop_y=$((wy - 5 - ph / 2))
xdotool mousemove $grab_x $grab_y mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((grab_x + (drop_x - grab_x) * step / 10)) $((grab_y + (drop_y - grab_y) * step / 10))
done
xdotool mouseup 1
wait_until 5 bottom_at "$wy" || fail "Vuzi does not sit on the window's top edge (panel $(panel), window top $wy)"
read -r px py pw ph < <(panel)
[ $px -ge $wx ] && [ $((px + pw)) -le $((wx + ww)) ] || fail "Vuzi sits beside the window ($px)"
echo "OK: dropped above the window, Vuzi sits on its top edge"
# Attached, he stays idle: over six idle periods his panel keeps its place on the edge.
stays() { local p; p=($(panel)) && [ "${p[0]}" = "$px" ] && bottom_at "$wy"; }
end=$(( $(date +%s) + 8 ))
while [ "$(date +%s)" -lt "$end" ]; do stays || fail "Vuzi left the edge while attached (panel $(panel))"; sleep 0.2; done
echo "OK: attached, Vuzi stays where he peeks"

# Moving the window carries him along.
xdotool windowmove "$xm_window" 300 450
wait_until 10 bottom_at 450 || fail "Vuzi did not follow the window (panel $(panel))"
read -r qx qy qw qh < <(panel)
[ $((qx - px)) -ge -92 ] && [ $((qx - px)) -le -88 ] || fail "Vuzi moved by $((qx - px)) instead of -90"
echo "OK: the window moved and Vuzi moved with it"

# The screen shows his art's colours where his panel is.
python3 "$support/x11_tool.py" screenshot "$work/screen.png"
[ -n "$keep" ] && cp "$work/screen.png" "$keep"
python3 - "$work/screen.png" "$palette" $qx $qy $qw $qh <<'PY' || fail "Vuzi's art is not on the screen"
import re, struct, sys, zlib
path, palette = sys.argv[1], sys.argv[2]
x0, y0, w, h = (int(v) for v in sys.argv[3:7])
art = {int(m.group(1), 16) for m in re.finditer(r"^\s+\S #([0-9a-fA-F]{6})\b", open(palette).read(), re.M)}
data = open(path, "rb").read()
pos, idat, size = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        size = struct.unpack(">II", body[:8])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
width, height = size
raw = zlib.decompress(idat)
stride = 1 + width * 3
count = 0
for y in range(max(y0, 0), min(y0 + h, height)):
    row = raw[y * stride + 1:(y + 1) * stride]  # the capture writes every row unfiltered
    for x in range(max(x0, 0), min(x0 + w, width)):
        r, g, b = row[x * 3:x * 3 + 3]
        if (r << 16 | g << 8 | b) in art:
            count += 1
print(f"{count} pixels of Vuzi's art in his panel")
sys.exit(0 if count >= 1000 else 1)
PY
echo "OK: Vuzi's art is on the screen"
stop_app $pid "vuzi" || fail "no clean stop"
SCRIPT
