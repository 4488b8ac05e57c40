#!/usr/bin/env bash
# The creatures that cling to the screen, on a virtual X display. The Starfish, from a spot saved above the
# floor, stays there through three clicks, slides the whole 18 px down at the fourth and loses its grip at
# the seventh, falling to the floor. Sticky the frog, saved in mid-screen, stays there. A new Screen Walker
# shows at the top of the left side, crawls down it at about 44 px a second (it does not fall) to the floor
# and then along the floor. Each shows its
# own art, never a colour of its placeholder.
# Each panel is watched from one Python process (a busy machine takes seconds to start one), every
# condition with a deadline. Set GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a capture of each creature
# (-<species id> is added).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
source "$here/support/app_on_virtual_display.sh"
fresh_home
# Desktop points, y up from the bottom of the 1280 x 800 screen: the starfish's panel top at y 420 and the
# frog's at 360 on the display.
cat > "$prefs_dir/com.zentrova.DesktopGlimmets.json" <<'JSON'
{"desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled": false,
 "desktopglimmets.starfish.origin.x": 500, "desktopglimmets.starfish.origin.y": 300,
 "desktopglimmets.sticky.origin.x": 800, "desktopglimmets.sticky.origin.y": 360}
JSON
export GLIMMETS_SHOW_UNPUBLISHED=1

cat > "$work/watch.py" <<'PY'
# watch.py <support> <pid> <art rrggbb,…> <placeholder rrggbb,…> starfish|sticky|screenwalker
import subprocess, sys, time
sys.path.insert(0, sys.argv[1])
import x11_tool as x11

pid, art, placeholder, mode = int(sys.argv[2]), sys.argv[3].split(","), sys.argv[4].split(","), sys.argv[5]
display = x11.open_display()
FLOOR = 800


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def panel():
    for x, y, w, h in x11.app_windows(display, pid):
        if (w, h) == (104, 80):
            return x, y, w, h
    return None


def until(seconds, condition):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.02)
    return None


def holds(seconds, condition):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not condition():
            return False
        time.sleep(0.05)
    return True


def counted(p, colours):
    raw, stride = x11.grab(*p, display)
    wanted = {bytes.fromhex(c)[::-1] for c in colours}  # BGR in memory
    return sum(raw[row * stride + i:row * stride + i + 3] in wanted
               for row in range(p[3]) for i in range(0, p[2] * 4, 4))


def in_its_art(p):
    if not until(10, lambda: counted(panel() or p, art) > 400):
        fail("its art is not on the screen (%d art pixels)" % counted(panel() or p, art))
    if counted(panel() or p, placeholder):
        fail("a colour of its placeholder shows")


def at(x, top):
    p = panel()
    return p if p and abs(p[0] - x) <= 1 and abs(p[1] - top) <= 1 else None


def click(p):
    subprocess.run(["xdotool", "mousemove", str(p[0] + 52), str(p[1] + 40), "click", "1"], check=True)
    # Apart from the next one by more than a double click's time, so that each is a press of its own.
    time.sleep(0.5)


if mode == "starfish":
    start = until(20, lambda: at(500, 420))
    if not start:
        fail("no starfish at its saved spot (saw %s)" % (panel(),))
    in_its_art(start)
    for _ in range(3):
        click(start)
    if not holds(1.5, lambda: at(500, 420)):
        fail("it moved before the fourth click (now %s)" % (panel(),))
    click(start)
    # The whole 18 points down (a slide that loses its last step stops 2 or 3 short), give or take a point
    # of rounding of the window's place.
    slid_down = lambda: (lambda p: p if p and abs(p[0] - 500) <= 1 and 437 <= p[1] <= 439 else None)(panel())
    if not until(10, lambda: slid_down() and holds(0.5, lambda: panel() == slid_down())):
        fail("the fourth click did not slide it 18 px down (now %s)" % (panel(),))
    slid = panel()
    if not holds(1.5, lambda: panel() == slid):
        fail("it did not stay stuck after its slide (now %s)" % (panel(),))
    for _ in range(2):
        click(slid)
    if not holds(1.0, lambda: panel() == slid):
        fail("it let go before the seventh click (now %s)" % (panel(),))
    click(slid)
    if not until(15, lambda: (lambda p: p and p[1] + p[3] == FLOOR)(panel())):
        fail("the seventh click did not drop it to the floor (now %s)" % (panel(),))
    print("stuck at its spot, slid 18 px at the fourth click, fell to the floor at the seventh")
elif mode == "sticky":
    start = until(20, lambda: at(800, 360))
    if not start:
        fail("no frog at its saved spot (saw %s)" % (panel(),))
    in_its_art(start)
    if not holds(3, lambda: at(800, 360)):
        fail("it did not stay in mid-screen (now %s)" % (panel(),))
    print("stayed in mid-screen")
else:
    start = until(20, lambda: (lambda p: p and -30 <= p[0] <= 2 and p[1] < 100 and p)(panel()))
    if not start:
        fail("no caterpillar at the top of the left side (saw %s)" % (panel(),))
    shown = time.monotonic()
    in_its_art(start)
    # A crawl, not a fall: down the side at about 44 px a second, where a fall covers the same 88 px in a
    # tenth of a second, speeding up.
    on_side = lambda least: (lambda p: p and p[0] == start[0] and p[1] >= least and p)(panel())
    first = until(20, lambda: on_side(start[1] + 20))
    if not first:
        fail("it did not crawl down the left side (now %s)" % (panel(),))
    since = time.monotonic()
    if not until(20, lambda: on_side(first[1] + 88)):
        fail("it did not go on down the left side (from %s, now %s)" % (first, panel()))
    speed = 88 / (time.monotonic() - since)
    if not 25 <= speed <= 60:
        fail("it went down the side at %.0f px/s, not at a crawl of 44" % speed)
    floor = until(60, lambda: (lambda p: p and p[1] + p[3] >= FLOOR - 24 and p)(panel()))
    if not floor:
        fail("it never reached the floor (now %s)" % (panel(),))
    if time.monotonic() - shown < 8:
        fail("it reached the floor %.1f s after it was shown: it fell instead of crawling" % (time.monotonic() - shown))
    if not until(20, lambda: (lambda p: p and abs(p[0] - floor[0]) >= 20 and p[1] + p[3] >= FLOOR - 24)(panel())):
        fail("it did not crawl along the floor (from %s, now %s)" % (floor, panel()))
    in_its_art(panel() or floor)
    print("crawled down the left side at %.0f px/s from %s to %s, then along the floor to %s" % (speed, start, floor, panel()))
PY

"$here/support/virtual_display" bash -s "$binary" "$work" "$here/support" "$here/../../Art" \
  "${GLIMMETS_E2E_SCREENSHOT:-}" <<'SCRIPT'
set -u
binary="$1"; work="$2"; support="$3"; art="$4"; keep="$5"; source "$support/app_on_virtual_display.sh"
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# run <species id> <art folder> <placeholder colours>: starts the app with the species, watches it, keeps a
# capture.
run() {
  local id="$1" folder="$2" placeholder="$3"
  "$binary" --glimmet "$id" > "$work/app.log" 2>&1 &
  pid=$!
  python3 "$work/watch.py" "$support" $pid "$(art_colours "$art/$folder/species.txt")" "$placeholder" "$id" \
    || { kill -0 $pid 2>/dev/null || echo "$id: the app exited"; fail "$id"; }
  [ -z "$keep" ] || python3 "$support/x11_tool.py" screenshot "${keep%.png}-$id.png"
  stop_app $pid "$id" || fail "$id: no clean stop"
}

run starfish starfish ff9500
echo "OK: the Starfish stayed at its saved spot, slid 18 px at the fourth click and fell at the seventh"
run sticky sticky 85e02e,d185c7
echo "OK: Sticky stayed where it was saved in mid-screen"
run screenwalker screenwalker 9edb38,61b224,d6f061
echo "OK: the Screen Walker crawled down the left side and then along the floor"
SCRIPT
