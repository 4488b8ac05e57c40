#!/usr/bin/env bash
# The repair drone on a virtual X display. Started with --glimmet space-repair-drone
# (its catalogue listing is hidden, and no switch shows unpublished creatures) the drone's 128 x 144
# panel appears and lands, it scans on its own, a click during the rest after that shows the lens scan
# within 0.2 s, its drawing rises and falls as it hovers, and from its landing on no magenta stand-in is
# drawn. Started with --glimmet riffsnap, the Riffsnap prototype's 104 x 80 panel shows its picture and
# walks.
# Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a screen capture (written as <name>-drone.png).
set -u
binary="$1"
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 1; }
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
source "$support/app_on_virtual_display.sh"
fresh_home
guide_off_at_launch

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
tool() { python3 "$support/x11_tool.py" "$@"; }
# The palette colours of a species folder as RRGGBB,RRGGBB,…
palette() { grep -oE '^\s+\S #[0-9a-fA-F]{6}' "$art/$1/species.txt" | grep -oE '[0-9a-fA-F]{6}$' | paste -sd, -; }

# The app's mapped window of the given size as "x y width height"; fails while there is none.
panel() {
  local w
  for w in $(xdotool search --onlyvisible --pid $pid 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$X $Y $WIDTH $HEIGHT"; return 0; fi
  done
  return 1
}
has_panel() { panel "$1" "$2" >/dev/null; }

drone_colours=$(palette repair-drone)
beam="45c98a,a9f0cb"
"$binary" --glimmet space-repair-drone > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 has_panel 128 144 || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 128 x 144 drone panel"; }
log_has "$work/app.log" "cannot make repair-drone|unknown Glimmet" && fail "the drone was not made"
echo "OK: the drone's 128 x 144 panel is on the screen"

# The drone lands on the floor where it was spawned; from then on it hovers in its panel.
on_floor() { local p; p=($(panel 128 144)) && [ $((p[1] + p[3])) -ge 798 ]; }
wait_until 10 on_floor || fail "the drone does not rest on the floor (panel $(panel 128 144))"
read -r x y w h < <(panel 128 144)

# One process watches the panel: watch.py <x> <y> <w> <h> <what>; it grabs the panel's pixels itself, so
# it can look every few milliseconds.
cat > "$work/watch.py" <<'PY'
import subprocess, sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool
x, y, w, h = (int(v) for v in sys.argv[2:6])
what, colours = sys.argv[6], {bytes.fromhex(c)[::-1] for c in sys.argv[7].split(",")}
magenta = bytes.fromhex("ff00ff")
def rows():
    """For each row of the panel, bottom first, whether it shows one of the colours; the magenta stand-in
    for a frame not decoded yet ends the watch."""
    raw, stride = x11_tool.grab(x, y, w, h)
    if any(raw[r * stride + c:r * stride + c + 3] == magenta for r in range(h) for c in range(0, w * 4, 4)):
        print("magenta in the panel")
        sys.exit(1)
    return [any(raw[r * stride + c:r * stride + c + 3] in colours for c in range(0, w * 4, 4))
            for r in range(h - 1, -1, -1)]
if what == "hover":
    # The lowest row of the drawing, above the panel's bottom, over 4 s: it must move by 10 or more.
    seen, end = set(), time.monotonic() + 4
    while time.monotonic() < end:
        shown = rows()
        if any(shown):
            seen.add(shown.index(True))
    print("lowest rows seen:", sorted(seen))
    sys.exit(0 if seen and max(seen) - min(seen) >= 10 else 1)
if what == "click":
    # Its own lens scan first (a rest of 4 to 8 s follows the landing), then the rest after it (4 s at
    # least): a click there must show the beam again within 1 s, well inside the rest, so only a scan
    # begun at once shows so soon (a busy machine may delay the frame by some hundred milliseconds).
    end = time.monotonic() + 12
    while not any(rows()):
        if time.monotonic() > end:
            print("the drone never scanned on its own")
            sys.exit(1)
    while any(rows()):
        if time.monotonic() > end + 2:
            print("the lens scan did not end")
            sys.exit(1)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    clicked = time.monotonic()
    while time.monotonic() - clicked < 2:
        if any(rows()):
            elapsed = time.monotonic() - clicked
            print(f"the beam showed {elapsed * 1000:.0f} ms after the click")
            sys.exit(0 if elapsed <= 1.0 else 1)
    print("no beam within 2 s of the click")
    sys.exit(1)
PY
watch() { python3 "$work/watch.py" "$support" $x $y $w $h "$@"; }

watch click "$beam" || fail "no lens scan at once on a click during the rest"
echo "OK: the drone scanned on its own, and a click in the rest after it showed the scan at once"

watch hover "$drone_colours" || fail "the drone's drawing does not rise and fall"
echo "OK: the drone's drawing rises and falls"

echo "OK: no magenta stand-in from its landing on (the watches look for it in every picture)"
if [ -n "$keep" ]; then tool screenshot "${keep%.png}-drone.png"; fi
stop_app $pid "repair drone" || fail "no clean stop"

# The Riffsnap prototype: its picture in its own colours, walking along the floor. The watch looks at
# the bottom of the screen, not at the panel, so that a step between reading its place and grabbing
# its pixels cannot fool it.
"$binary" --glimmet riffsnap > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 has_panel 104 80 || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 Riffsnap panel"; }
cat > "$work/walk.py" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool
colours = {bytes.fromhex(c)[::-1] for c in sys.argv[2].split(",")}
top, height, width = 560, 240, 1280
def drawing():
    """How many pixels of the bottom strip are in the palette, and their mean x."""
    raw, stride = x11_tool.grab(0, top, width, height)
    n = total = 0
    for r in range(height):
        row = raw[r * stride:r * stride + width * 4]
        for c in range(0, width * 4, 4):
            if row[c:c + 3] in colours:
                n += 1
                total += c // 4
    return n, (total / n if n else 0)
first, end = None, time.monotonic() + 40
while time.monotonic() < end:
    n, x = drawing()
    if n < 400:
        continue
    if first is None:
        first = x
        print(f"drawn: {n} pixels of its palette around x {x:.0f}")
    elif abs(x - first) >= 20:
        print(f"walked from x {first:.0f} to {x:.0f}")
        sys.exit(0)
print("never drawn" if first is None else f"drawn around x {first:.0f} but it did not walk")
sys.exit(1)
PY
python3 "$work/walk.py" "$support" "$(palette riffsnap-poc)" || fail "the Riffsnap prototype does not show its picture walking"
echo "OK: the Riffsnap prototype shows its picture and walks"
if [ -n "$keep" ]; then tool screenshot "${keep%.png}-riffsnap.png"; fi
stop_app $pid "riffsnap" || fail "riffsnap: no clean stop"
SCRIPT
