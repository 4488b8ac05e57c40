#!/usr/bin/env bash
# The Slime and the Window Washer on a virtual X display with a compositor (their panels are translucent).
# With ground gravity on, the app started with --glimmet slime shows it in a 104 x 80 panel on the floor;
# a real throw leaves a 56 x 36 stain window that a pointer put over it passes through, and progress.json
# records "slime.firstSplat"; two real clicks on the Slime close the stain window. Then the kit's test
# with the application's roster and art (SlimeAndWasherEndToEnd): a washer set down beside a thrown
# Slime's stain wipes it and its window goes within 10 s. Set GLIMMETS_E2E_SCREENSHOT to a path: the
# screen with the stain is kept there.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool xcompmgr python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$here/support"
art="$here/../../Art"
for species in slime washer; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$support/virtual_display" bash -s "$binary" "$work" "$support" "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; keep="$4"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: slime: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

panel() { x11 windows $pid 2>/dev/null | awk '$3 == 104 && $4 == 80 { print; found = 1; exit } END { exit !found }'; }
stain() { x11 windows $pid 2>/dev/null | awk '$3 == 56 && $4 == 36 { print; found = 1; exit } END { exit !found }'; }
no_stain() { ! stain >/dev/null; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
resting_on_floor() { local p; p=$(panel) && on_floor && holds_for 600 stays "$p"; }
stays() { [ "$(panel)" = "$1" ]; }

GLIMMETS_SHOW_UNPUBLISHED=1 "$binary" --glimmet slime > "$work/app.log" 2>&1 &
pid=$!
wait_until 20 on_floor || { kill -0 $pid 2>/dev/null || fail "the app exited early"; fail "no 104 x 80 panel on the floor"; }
log_has "$work/app.log" "unknown Glimmet" && fail "slime is not in the catalogue"
echo "OK: the Slime rests on the floor"

# A throw: pressed on its body, carried 300 points up and let go, it falls for half a second. Tried again
# should the press have missed the body (clicks pass where the panel is transparent).
thrown=""
for attempt in 1 2 3 4; do
  wait_until 10 resting_on_floor || fail "the Slime is not resting on the floor (panel $(panel))"
  p=($(panel)) || fail "no Slime panel"
  x=$((p[0] + 52)); y=$((p[1] + 62))
  xdotool mousemove $x $y sleep 0.1 mousedown 1 mousemove $x $((y - 10)) sleep 0.05 mousemove $x $((y - 150)) \
    sleep 0.05 mousemove $x $((y - 300)) sleep 0.2 mouseup 1
  xdotool mousemove 1270 10
  if wait_until 5 stain >/dev/null; then thrown=yes; break; fi
done
[ -n "$thrown" ] || fail "no 56 x 36 stain window after a throw"
echo "OK: a thrown Slime leaves a 56 x 36 stain window: $(stain)"
[ -z "$keep" ] || x11 screenshot "$keep" >/dev/null

# Click-through: the pointer put over the stain's middle is not over its window.
python3 - "$support" "$pid" <<'PY' || fail "the stain window takes the pointer"
import ctypes, sys
sys.path.insert(0, sys.argv[1])
import x11_tool as t
pid = int(sys.argv[2])
xlib = t.xlib
xlib.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                             ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
xlib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
    [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = t.open_display()
root = xlib.XDefaultRootWindow(display)
parent, top = ctypes.c_ulong(), ctypes.c_ulong()
children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
xlib.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n))
stain = None
for window in children[:n.value]:
    a = t.WindowAttributes()
    if xlib.XGetWindowAttributes(display, window, ctypes.byref(a)) and a.map_state == 2 and \
            t.cardinals(display, window, b"_NET_WM_PID") == [pid] and (a.width, a.height) == (56, 36):
        stain = (window, a.x, a.y)
if stain is None:
    sys.exit("no stain window")
window, x, y = stain
xlib.XWarpPointer(display, 0, root, 0, 0, 0, 0, x + 28, y + 18)
xlib.XSync(display, 0)
r, c = ctypes.c_ulong(), ctypes.c_ulong()
i = [ctypes.c_int() for _ in range(4)]
m = ctypes.c_uint()
xlib.XQueryPointer(display, root, ctypes.byref(r), ctypes.byref(c), *(ctypes.byref(v) for v in i), ctypes.byref(m))
xlib.XWarpPointer(display, 0, root, 0, 0, 0, 0, 1270, 10)
xlib.XSync(display, 0)
sys.exit(0 if c.value != window else 1)
PY
echo "OK: the stain window lets the pointer through"

progress="$XDG_DATA_HOME/com.zentrova.DesktopGlimmets/Achievements/progress.json"
recorded() { [ -f "$progress" ] && grep -q '"slime.firstSplat"' "$progress"; }
wait_until 10 recorded || fail "progress.json does not record slime.firstSplat"
echo "OK: progress.json records slime.firstSplat"

# Two clicks on the resting Slime (its body, not its transparent top) clear its stains.
cleared=""
for attempt in 1 2 3; do
  wait_until 20 resting_on_floor || fail "the Slime did not come to rest (panel $(panel))"
  p=($(panel)) || fail "no Slime panel"
  xdotool mousemove $((p[0] + 52)) $((p[1] + 64)) click 1
  sleep 0.1
  xdotool click 1 mousemove 1270 10
  if wait_until 5 no_stain; then cleared=yes; break; fi
done
[ -n "$cleared" ] || fail "two clicks on the Slime left the stain window $(stain)"
echo "OK: two clicks on the Slime close the stain window"
stop_app $pid "slime" || fail "no clean stop"
SCRIPT

exec bash "$support/kit_tests_on_virtual_display.sh" "$binary" 'SlimeAndWasherEndToEnd.*'
