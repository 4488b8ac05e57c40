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
prefs_dir="$work/config/com.zentrova.DesktopGlimmets"
mkdir -p "$prefs_dir"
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

# How many pixels of the panel show the species' art colours.
art_pixels() {
  python3 "$support/x11_tool.py" screenshot "$work/screen.png"
  [ -n "$keep" ] && cp "$work/screen.png" "$keep-$1.png"
  python3 - "$work/screen.png" "$art/$1/species.txt" $2 $3 $4 $5 <<'PY'
import re, struct, sys, zlib
path, palette = sys.argv[1], sys.argv[2]
x0, y0, w, h = (int(v) for v in sys.argv[3:7])
colours = {int(m.group(1), 16) for m in re.finditer(r"^\s+\S #([0-9a-fA-F]{6})\b", open(palette).read(), re.M)}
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
        if (r << 16 | g << 8 | b) in colours:
            count += 1
print(count)
PY
}

"$binary" --glimmet dedaz > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor 196 96 || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 196 x 96 Dedaz panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet|cannot make dedaz|dedaz could not be made" && fail "dedaz was not made"
echo "OK: Dedaz stands on the floor in a 196 x 96 panel"
truck_art() { local p; p=($(panel 196 96)) && [ "$(art_pixels dedaz ${p[@]})" -ge 3000 ]; }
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
penguin_art() { local p; p=($(panel 104 80)) && [ "$(art_pixels viraze ${p[@]})" -ge 1500 ]; }
wait_until 10 penguin_art || fail "Viraze's art is not on the screen"
echo "OK: Viraze's art is on the screen"
stop_app $pid "viraze" || fail "no clean stop"
SCRIPT
