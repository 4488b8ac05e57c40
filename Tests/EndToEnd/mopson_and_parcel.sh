#!/usr/bin/env bash
# Mopson and Parcel on a virtual X display with a compositor (their panels are translucent). With ground
# gravity on, the app started with --glimmet mopson shows him in a 104 x 80 panel on the floor in his
# art's colours, pushing his broom along the floor; "Dust bunny" from his context menu puts a 28 x 18
# click-through window on the floor, stacked below his panel, which he walks to and which closes when he
# gets there. Started with --glimmet parcel, the box stands in a 132 x 80 panel on the floor in its art,
# and a real click on it changes its picture to the happy face (twice, so that a face of its own idle
# beats cannot pass for one). Set GLIMMETS_E2E_SCREENSHOT to a path: the screen captures are kept there
# with -mopson and -parcel before the .png.
# Usage: mopson_and_parcel.sh <app binary> [mopson|parcel]: Mopson (the default) or Parcel;
# parcel_happy_face.sh runs Parcel's part, so that the two run side by side.
set -u
binary="$1"
part="${2:-mopson}"
case "$part" in mopson|parcel) ;; *) echo "unknown part '$part'"; exit 2 ;; esac
for tool in xdotool xcompmgr; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
support="$(cd "$(dirname "$0")/support" && pwd)"
art="$(cd "$(dirname "$0")/../.." && pwd)/Art"
for species in mopson parcel; do
  [ -f "$art/$species/species.txt" ] || { echo "missing $art/$species/species.txt"; exit 1; }
done
source "$support/app_on_virtual_display.sh"
fresh_home
export GLIMMETS_SHOW_UNPUBLISHED=1
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.settings.groundGravityEnabled": true}
JSON

"$(dirname "$0")/support/virtual_display" bash -s "$binary" "$work" "$support" "$art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" "$part" <<'SCRIPT' || exit 1
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; part="$6"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
x11() { python3 "$support/x11_tool.py" "$@"; }
floor=800
heading=right

xcompmgr >/dev/null 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null' EXIT

# The creature's panel of the size as "x y width height".
panel_of() { x11 windows $pid 2>/dev/null | awk -v w="$1" -v h="$2" '$3 == w && $4 == h { print; found = 1; exit } END { exit !found }'; }
panel() { panel_of $width $height; }
on_floor() { local p; p=($(panel)) && [ $((p[1] + p[3])) -ge $((floor - 2)) ]; }
panel_x() { local p; p=($(panel)) && echo "${p[0]}"; }
capture() { [ -z "$keep" ] || x11 screenshot "${keep%.png}-$1.png" >/dev/null; }
pixels_of() {
  local c
  c=($(x11 window-count $pid $width $height "$1" 2>/dev/null)) || { echo 0; return; }
  echo "${c[4]}"
}
shows() { [ "$(pixels_of "$1")" -ge "$2" ]; }
start() {
  width=$2; height=$3
  "$binary" --glimmet "$1" > "$work/app.log" 2>&1 &
  pid=$!
  wait_until 30 on_floor || { kill -0 $pid 2>/dev/null || fail "$1: the app exited early"; fail "$1: no $2 x $3 panel on the floor ($(x11 windows $pid))"; }
  log_has "$work/app.log" "unknown Glimmet" && fail "$1 is not in the catalogue"
}
# Walking: the panel moves between two looks a third of a second apart, still on the floor.
# Notes the way he walks in heading (right or left).
walking() {
  local a b
  a=$(panel_x) || return 1
  sleep 0.3
  b=$(panel_x) || return 1
  if [ "$b" -gt "$a" ]; then heading=right; else heading=left; fi
  [ "$a" != "$b" ] && on_floor
}

if [ "$part" = mopson ]; then
# --- Mopson: his art on the floor, his broom pushed along it --------------------------------------------
start mopson 104 80
mopson_colours=$(art_colours "$art/mopson/species.txt")
wait_until 10 shows "$mopson_colours" 800 || fail "Mopson's art is not on the screen ($(pixels_of "$mopson_colours") pixels)"
wait_until 60 walking || fail "Mopson did not walk along the floor (panel $(panel))"
capture mopson
echo "OK: Mopson walks along the floor in his art"

# --- "Dust bunny": the bait on the floor below his panel, click-through, gone once he reaches it --------
# He reaches the bait about half a second after it is put down, so one watching process looks at the
# windows every 10 ms from before the item is chosen: once the 28 x 18 bait shows it notes whether it
# stands on the floor, stacked below his panel, and whether a pointer put over it is over the bait
# (it must not be); when the bait has gone it notes where his panel is. One line of findings at the end.
watch_bait() {
  python3 - "$support" "$pid" "$floor" 20 5 <<'PY'
import ctypes, sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool as t
pid, floor, seconds, appear_seconds = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
xlib = t.xlib
xlib.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                             ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
xlib.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
    [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = t.open_display()
root = xlib.XDefaultRootWindow(display)

def windows():
    parent, top = ctypes.c_ulong(), ctypes.c_ulong()
    children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not xlib.XQueryTree(display, root, ctypes.byref(top), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
        return []
    found = []
    for window in children[:n.value]:
        a = t.WindowAttributes()
        if xlib.XGetWindowAttributes(display, window, ctypes.byref(a)) and a.map_state == 2 and \
                t.cardinals(display, window, b"_NET_WM_PID") == [pid]:
            found.append((window, a.x, a.y, a.width, a.height))
    if children:
        xlib.XFree(children)
    return found  # bottom first

def pointer_window():
    r, c = ctypes.c_ulong(), ctypes.c_ulong()
    i = [ctypes.c_int() for _ in range(4)]
    m = ctypes.c_uint()
    xlib.XQueryPointer(display, root, ctypes.byref(r), ctypes.byref(c), *(ctypes.byref(v) for v in i), ctypes.byref(m))
    return c.value

# Whether the pointer put on the window's middle lands on another window.
def passes_pointer(found_window):
    window, x, y, w, h = found_window
    xlib.XWarpPointer(display, 0, root, 0, 0, 0, 0, x + w // 2, y + h // 2)
    xlib.XSync(display, 0)
    over = pointer_window()
    xlib.XWarpPointer(display, 0, root, 0, 0, 0, 0, 1270, 10)
    xlib.XSync(display, 0)
    return over != window

seen = None
start = time.monotonic()
looked = False
while time.monotonic() - start < seconds:
    found = windows()
    if not looked:
        print("looking", flush=True)
        looked = True
        start = time.monotonic()
    # The bait shows within moments of the item being chosen, or the choice did not take.
    if seen is None and time.monotonic() - start > appear_seconds:
        break
    bait = [i for i, w in enumerate(found) if w[3:] == (28, 18)]
    mopson = [i for i, w in enumerate(found) if w[3:] == (104, 80)]
    if bait and seen is None:
        window, x, y, w, h = found[bait[0]]
        seen = dict(centre=x + w // 2, floor=y + h >= floor - 2, below=bool(mopson) and bait[0] < mopson[0],
                    through=passes_pointer(found[bait[0]]), looks=1)
    elif seen is not None and bait:
        # The panel is restacked and made click-through just after it is shown (on a busy machine a look
        # may come in between): below him, or letting the pointer through, at any look while it stands
        # counts.
        seen["below"] = seen["below"] or (bool(mopson) and bait[0] < mopson[0])
        seen["through"] = seen["through"] or passes_pointer(found[bait[0]])
        seen["looks"] += 1
    elif seen is not None and not bait and seen["looks"] < 2 and not (seen["below"] and seen["through"]):
        # Seen by one look only, which may have come before the restack: no finding, try again.
        print("glimpsed once", flush=True)
        sys.exit(1)
    elif seen is not None and not bait and not seen["below"] and not seen["through"]:
        # Gone before either step took: on a loaded machine he can reach it first. No finding, try again;
        # a bait that is never restacked nor made click-through fails every try.
        print("gone before it settled", flush=True)
        sys.exit(1)
    elif seen is not None and not bait:
        centre = found[mopson[0]][1] + 52 if mopson else None
        near = centre is not None and abs(centre - seen["centre"]) <= 80
        print("placed on-floor=%s below=%s click-through=%s reached=%s" %
              (seen["floor"], seen["below"], seen["through"], near), flush=True)
        sys.exit(0 if seen["floor"] and seen["below"] and seen["through"] and near else 1)
    time.sleep(0.01)
print("placed" if seen else "none", flush=True)
sys.exit(1)
PY
}
control_centre_up() { [ "$(normal_window_count $pid)" -ge 1 ]; }
wait_until 20 control_centre_up || fail "the control centre never opened"
base=$(normal_window_count $pid)
# "Dust bunny" is the menu's fourth item; the first four are all enabled while he walks (or idles), so
# the menu is opened on a walking Mopson and the item chosen by keys. His body is left of the panel's
# middle when he faces right and right of it when he faces left: the side he walks to is tried first.
found=""
for attempt in 1 2 3 4 5 6; do
  if x11 keyboard-grabbed; then xdotool key Escape; x11 await $pid 3 "menus<=$base"; fi
  wait_until 60 walking || fail "Mopson did not walk again (panel $(panel))"
  opened=""
  sides="40 64"; [ "$heading" = left ] && sides="64 40"
  for dx in $sides; do
    p=($(panel)) || fail "no Mopson panel"
    xdotool mousemove $((p[0] + dx)) $((p[1] + 46)) click 3
    if x11 await $pid 3 "menus>=$((base + 1))" keyboard; then opened=yes; break; fi
  done
  [ -n "$opened" ] || continue
  watch_bait > "$work/bait" 2>&1 &
  watcher=$!
  wait_until 5 grep -q looking "$work/bait" || fail "the watcher did not start"
  xdotool key Down Down Down Down Return
  x11 await $pid 5 "menus<=$base" || xdotool key Escape
  wait $watcher && { found=yes; break; }
  grep -q "^placed.*=" "$work/bait" && fail "the bait was not as it should be: $(cat "$work/bait")"
done
[ -n "$found" ] || fail "\"Dust bunny\" put no settled 28 x 18 window on the floor in six tries (last: $(cat "$work/bait"))"
echo "OK: \"Dust bunny\" puts a click-through bait on the floor below Mopson's panel: $(cat "$work/bait")"
echo "OK: Mopson walks to the bait and it closes when he gets there"
stop_app $pid "mopson" || fail "no clean stop"
exit 0
fi

# --- Parcel: a 132 x 80 box on the floor whose click shows its happy face ------------------------------
start parcel 132 80
parcel_colours=$(art_colours "$art/parcel/species.txt")
wait_until 10 shows "$parcel_colours" 1500 || fail "Parcel's art is not on the screen ($(pixels_of "$parcel_colours") pixels)"
capture parcel
echo "OK: Parcel stands in a 132 x 80 panel on the floor in its art"

# The happy face's grin shows at least 30 pixels of the mouth colour; its other faces show 20 or fewer.
mouth=$(sed -nE 's/^\s+\S #([0-9a-fA-F]{6}) mouth$/\1/p' "$art/parcel/species.txt")
[ -n "$mouth" ] || fail "no mouth colour in Art/parcel/species.txt"
plain_face() { [ "$(pixels_of "$mouth")" -lt 30 ]; }
happy=0
for attempt in 1 2 3 4 5 6 7 8; do
  wait_until 20 holds_for 600 plain_face || fail "Parcel never showed a plain face for a while"
  x11 await-count $pid 132 80 "$mouth" 30 2 > "$work/await" 2>&1 &
  watcher=$!
  wait_until 5 grep -q looking "$work/await" || { kill $watcher 2>/dev/null; continue; }
  p=($(panel)) || fail "no Parcel panel"
  xdotool mousemove $((p[0] + 66)) $((p[1] + 45)) click 1 mousemove 1270 10
  if wait $watcher; then happy=$((happy + 1)); fi
  [ $happy -ge 2 ] && break
done
[ $happy -ge 2 ] || fail "a click did not show Parcel's happy face twice ($happy)"
echo "OK: a click on Parcel changes its picture to its happy face"
stop_app $pid "parcel" || fail "no clean stop"
SCRIPT
