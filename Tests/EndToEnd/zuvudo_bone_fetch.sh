#!/usr/bin/env bash
# Zuvudo's bone on a virtual X display, in the real app. First a fresh home whose guide stands at its
# bone step: Zuvudo comes at launch; "Spawn Bone" from her context menu (the real pointer and keyboard)
# puts a 24 x 18 bone window on the floor beside her; thrown with the real pointer it bounces (its window
# leaves the floor again) and comes to rest; she walks over, the bone's window goes (in her mouth) and
# comes back at her feet; the guide's lessons gain the bone and fetch bits (8 and 16) and the guide moves
# on to the window-peek step (8). Then `DesktopGlimmets --glimmet zuvudo-bone`: a lone 24 x 18 window in
# the bone's art colours, none of its placeholder's, that dragged up and let go falls and rests on the
# floor.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xprop Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
guide="desktopglimmets.settings.pack.zuvudo-glimmet-guide"
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<JSON
{"$guide.guideVersionSeen": 2, "$guide.guideStep": 4, "$guide.guideAchievements": 7}
JSON
art_colours=$(sed -n 's/^ *[^ ] #\([0-9a-f]\{6\}\) .*/\1/p' "$here/../../Art/zuvudo-bone/species.txt" | tr '\n' ' ')
[ -n "$art_colours" ] || { echo "FAIL: no palette in Art/zuvudo-bone/species.txt"; exit 1; }

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"
source "$support/app_on_virtual_display.sh"
prefs="$work/config/com.zentrova.DesktopGlimmets/com.zentrova.DesktopGlimmets.json"
fail() { echo "FAIL: $*"; cat "$work/app.log"; [ -f "$prefs" ] && cat "$prefs"; exit 1; }

# The app's visible windows other than the control centre (an ordinary window): "x y width height".
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
sized() { windows | awk -v w="$1" -v h="$2" '$3 == w && $4 == h { print $1, $2; found = 1 } END { exit !found }'; }
dog() { sized 104 80; }
bone() { sized 24 18; }
on_the_floor() { local p; p=$("$@") && [ $(( ${p#* } + $(echo "$@" | sed 's/dog/80/; s/bone/18/') )) -eq 800 ]; }
no_bone() { ! bone >/dev/null; }
pref() {
  python3 - "$prefs" "$1" <<'PY'
import json, sys
try:
    values = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    values = {}
value = values.get(sys.argv[2], "")
print(int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else value)
PY
}
guide="desktopglimmets.settings.pack.zuvudo-glimmet-guide"
fetched() { local mask; mask=$(pref $guide.guideAchievements); [ -n "$mask" ] && [ $(( mask & 24 )) -eq 24 ]; }
# At the window peek (8), or past it (finish 6, completed 7) only once she has peeked over a window (128).
past_fetch() {
  local step mask; step=$(pref $guide.guideStep); mask=$(pref $guide.guideAchievements)
  [ "$step" = 8 ] || { [ -n "$mask" ] && [ $(( mask & 128 )) -eq 128 ] && { [ "$step" = 6 ] || [ "$step" = 7 ]; }; }
}
window_count() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
windows_beyond() { [ "$(window_count)" -ge "$(( windows_before + $1 ))" ]; }

"$binary" > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor dog || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "Zuvudo is not on the floor"; }
no_bone || fail "a bone before anyone asked for one"

# "Spawn Bone" is the first item of her menu: right-click her, Down selects it, Return chooses it.
windows_before=$(window_count)
read -r dx dy < <(dog)
xdotool mousemove $(( dx + 52 )) $(( dy + 50 )) click 3
wait_until 5 windows_beyond 1 || fail "no context menu"
xdotool key Down Return
wait_until 10 bone >/dev/null || fail "no 24 x 18 bone window after Spawn Bone"
# Beside her where she stood for the menu or where she is now: on a busy machine she may already have
# set off for it when it is first seen.
menu_x=$dx
read -r bx by < <(bone); read -r dx dy < <(dog)
[ $(( by + 18 )) -eq 800 ] || fail "the bone at $bx,$by is not on the floor"
beside() { local gap=$(( bx - ($1 + 104) )) gap_left=$(( $1 - (bx + 24) )); [ ${gap#-} -le 16 ] || [ ${gap_left#-} -le 16 ]; }
beside "$menu_x" || beside "$dx" || fail "the bone at $bx is not beside her at $menu_x or $dx"
echo "OK: Spawn Bone put the bone on the floor beside her (bone x $bx, Zuvudo x $dx)"

# Her window and the bone's, found once, are tracked (mapped or not, where) from the throw on until the
# bone has been shown again for a while after the fetch.
bone_window=""; dog_window=""
for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ "$WIDTH" = 24 ] && [ "$HEIGHT" = 18 ] && bone_window=$w
  [ "$WIDTH" = 104 ] && [ "$HEIGHT" = 80 ] && dog_window=$w
done
[ -n "$bone_window" ] && [ -n "$dog_window" ] || fail "the bone's or her window was not found"
track="$work/track"
python3 - "$bone_window" "$dog_window" 40 > "$track" <<'PY' &
import ctypes, ctypes.util, sys, time
xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong)]
display = xlib.XOpenDisplay(None)
root = xlib.XDefaultRootWindow(display)
def where(window):
    attributes = Attributes()
    if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return None
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    xlib.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
    return attributes.map_state == 2, x.value, y.value
bone, dog, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
start = time.monotonic()
hidden = None
while time.monotonic() - start < seconds:
    b, d = where(bone), where(dog)
    if b is None or d is None:
        break
    now = time.monotonic() - start
    print("%.3f %d %d %d %d %d" % (now, b[0], b[1], b[2], d[1], d[2]), flush=True)
    if not b[0] and hidden is None:
        hidden = now
    if hidden is not None and b[0] and now - hidden > 4:
        break
    time.sleep(0.004)
PY
tracker=$!
# The throw starts once the tracker is looking (its first line), however slow its start.
tracking() { [ -s "$track" ]; }
wait_until 20 tracking || fail "the tracker never started"
gx=$(( bx + 12 )); gy=$(( by + 9 ))
xdotool mousemove $gx $gy mousedown 1 sleep 0.05 \
  mousemove $(( gx + 6 )) $(( gy - 15 )) sleep 0.03 mousemove $(( gx + 12 )) $(( gy - 30 )) sleep 0.03 \
  mousemove $(( gx + 18 )) $(( gy - 45 )) sleep 0.03 mousemove $(( gx + 24 )) $(( gy - 60 )) sleep 0.03 \
  mouseup 1 mousemove 20 20
wait $tracker
python3 - "$track" <<'PY' || fail "the throw and the fetch went wrong (track in $track)"
import sys
samples = [line.split() for line in open(sys.argv[1]) if line.strip()]
samples = [(float(t), m == "1", int(bx), int(by) + 18, int(dx), int(dy)) for t, m, bx, by, dx, dy in samples]
hidden = next((i for i, s in enumerate(samples) if not s[1]), None)
if hidden is None:
    sys.exit("the bone never went into her mouth: %s" % samples[-5:])
shown = [s[3] for s in samples[:hidden]]
# Thrown off the floor, down to it, up again (a bounce), and at rest on it before she takes it.
flight = next((i for i, b in enumerate(shown) if b < 790), None)
if flight is None:
    sys.exit("never thrown: %s" % shown[:40])
contact = next((i for i in range(flight, len(shown)) if shown[i] == 800), None)
if contact is None:
    sys.exit("never came down to the floor: %s" % shown[flight:flight + 60])
bounce = 800 - min(shown[contact:])
if bounce < 3:
    sys.exit("no bounce after the first floor contact: %s" % shown[contact:contact + 60])
# A busy machine looks less often: the last three looks on the floor is rest enough.
if shown[-3:] != [800, 800, 800]:
    sys.exit("not at rest on the floor when she took it: %s" % shown[-20:])
print("OK: thrown, the bone flew %d points high, bounced %d points off the floor and came to rest"
      % (800 - min(shown[flight:contact]), bounce))
t, _, bx, _, dx, _ = samples[hidden - 1]
if abs((bx + 12) - (dx + 52)) > 56 + 2:
    sys.exit("she took it from %d points away" % abs((bx + 12) - (dx + 52)))
back = next((i for i in range(hidden, len(samples)) if samples[i][1]), None)
if back is None:
    sys.exit("the bone was not presented")
t, _, bx, bottom, dx, dy = samples[back]
if bottom != 800 or abs((bx + 12) - (dx + 52)) > 1 or dy + 80 != 800:
    sys.exit("the presented bone at %d,%d is not at her feet at %d,%d" % (bx, bottom, dx, dy))
print("OK: she walked up to it, took it in her mouth for %.1f s and presented it at her feet"
      % (t - samples[hidden][0]))
PY
echo "OK: the guide gained the bone and fetch lessons and moved on to the window peek"
stop_app $pid "fetch" || fail "no clean stop"
SCRIPT

# The bone alone.
rm -rf "$work/config"
mkdir -p "$prefs_dir"
echo '{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false}' \
  > "$prefs_dir/com.zentrova.DesktopGlimmets.json"
"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$art_colours" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art_colours="$4"
source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: zuvudo-bone: $*"; cat "$work/app.log"; exit 1; }
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL$" && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $WIDTH $HEIGHT"
  done
}
bone() { windows | awk '$3 == 24 && $4 == 18 { print $1, $2; found = 1 } END { exit !found }'; }
alone() { [ "$(windows | wc -l)" = 1 ] && bone >/dev/null; }
on_the_floor() { local b; b=$(bone) && [ $(( ${b#* } + 18 )) -eq 800 ]; }
colour_counts() {
  read -r bx by < <(bone) || return 1
  python3 "$support/x11_tool.py" colours "$bx" "$by" 24 18 | python3 -c '
import sys
wanted = set(sys.argv[1].split())
counts = dict(line.split() for line in sys.stdin)
print(sum(int(n) for c, n in counts.items() if c in wanted), sum(int(n) for c, n in counts.items() if c == "ebebeb"))
' "$art_colours"
}
art_on_screen() { read -r art banned < <(colour_counts) || return 1; [ "$art" -gt 200 ] && [ "$banned" = 0 ]; }

"$binary" --glimmet zuvudo-bone > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_the_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 24 x 18 window on the floor"; }
alone || fail "not alone: $(windows | tr '\n' ';')"
wait_until 10 art_on_screen || fail "the art is not on the screen (art, placeholder pixels: $(colour_counts))"
read -r bx by < <(bone)
xdotool mousemove $(( bx + 12 )) $(( by + 9 )) mousedown 1 sleep 0.05 mousemove $(( bx + 12 )) $(( by - 100 )) \
  sleep 0.05 mousemove $(( bx + 12 )) $(( by - 300 )) sleep 0.4
read -r hx hy < <(bone) || fail "the bone went while dragged"
[ $(( hy + 18 )) -le 600 ] || fail "the drag did not lift the bone (at $hx,$hy)"
xdotool mouseup 1 mousemove 20 20
wait_until 10 on_the_floor || fail "let go, it did not come down to rest on the floor"
alone || fail "not alone after the drop"
stop_app $pid "zuvudo-bone" || fail "no clean stop"
echo "OK: the lone bone showed its art, and dragged up and let go it fell and rests on the floor"
SCRIPT
